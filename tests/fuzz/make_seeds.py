#!/usr/bin/env python3
"""Writes the seeds of the fuzzers whose inputs carry choices besides the
data (LLVM's FuzzedDataProvider: choices and numbers are taken from the end
of an input, strings from its front), in the order each fuzzer takes them.

seeds/theme_row: the values a settings file holds (the default theme, typed
as the installer stores it and all as text) and a few crafted rows.
seeds/profile_ini: our own profile files and crafted ones, each after the
section, key and value to write into it.
seeds/registry_hive (UTF-16 only; the other hives are kept as they are):
the desktop hive as regedit writes it, UTF-16 with a byte-order mark.
seeds/picture: our own pictures and crafted ones (a small file declaring
30000x30000 pixels, 16 bits per channel, a 1-bit palette), each followed by
the size and fit it is decoded for."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS = ["NomLista", "Usuario", "actual", "intervalo", "despliegue",
           "despliegue_aleatorio", "Efectos", "Efecto_Random", "TipoFondo",
           "Color_Fondo", "Colores_Aleatorios", "color_intensidad", "Deg_Color1",
           "Deg_Color2", "Deg_direccion", "Deg_aleatorio", "TileStyle", "wav1",
           "wav2", "wav3", "Random_Midi", "Repetir_Midi"]


class Input:
    def __init__(self):
        self.front = b""
        self.back = []  # bytes in the order they are taken from the end

    def choice(self, n):
        self.back.append(n)

    def integer(self, v):  # ConsumeIntegral<int64_t>
        u = (v + 2**63) % 2**64
        self.back.extend(u.to_bytes(8, "big"))

    def string(self, s):  # ConsumeRandomLengthString: "\\" ends it
        self.front += s.encode().replace(b"\\", b"\\\\") + b"\\|"

    def value(self, v):
        if v is None:
            self.choice(0)
        elif isinstance(v, int):
            self.choice(1)
            self.integer(v)
        else:
            self.choice(3)
            self.string(v)

    def bytes(self):
        return self.front + bytes(reversed(self.back))


def row(values, path, active=True):
    data = Input()
    for column in COLUMNS:
        data.value(values.get(column))
    data.choice(1 if active else 0)
    data.value(path)
    return data.bytes()


DEFAULT = {"NomLista": "Quorvane", "Usuario": "fuzz", "actual": -1, "intervalo": "5",
           "despliegue": 2, "despliegue_aleatorio": -1, "Efectos": "1" * 128,
           "Efecto_Random": -1, "TipoFondo": 0, "Color_Fondo": 0, "Colores_Aleatorios": 0,
           "color_intensidad": 0, "Deg_Color1": 4194304, "Deg_Color2": 0,
           "Deg_direccion": 0, "Deg_aleatorio": 0, "TileStyle": 2, "wav1": None,
           "wav2": "/usr/share/sounds/x.wav", "wav3": None, "Random_Midi": 0,
           "Repetir_Midi": -1}
SEEDS = {
    "default_theme": row(DEFAULT, "/tmp"),
    "all_text": row({k: str(v) for k, v in DEFAULT.items() if v is not None}, "/"),
    "fraction_and_system_colours": row(dict(DEFAULT, intervalo=" 2.5 ", Color_Fondo=-2147483643,
                                            Deg_Color1=-2147483628, Efectos="01" * 70),
                                       "/nonexistent"),
    "out_of_range": row(dict(DEFAULT, intervalo="1e308", despliegue=70000, TipoFondo=-1,
                             color_intensidad=9, Color_Fondo=2**40, Efectos="1",
                             TileStyle="0x10"), ""),
    "nulls": row({}, None, active=False),
}



def png(width, height, depth, colour, rows, palette=b""):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette:
        out += chunk(b"PLTE", palette)
    return out + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def decoded_for(picture, width, height, fit):
    """The picture followed by the target size and fit (0 stretch, 1 own
    size, 2 proportional), as picture_fuzz.cpp takes them from the end."""
    return picture + bytes([fit, height & 0xFF, height >> 8, width & 0xFF, width >> 8])


def picture_seeds():
    own = os.path.join(HERE, "seeds", "image_info")
    seeds = {}
    for i, name in enumerate(sorted(os.listdir(own))):
        with open(os.path.join(own, name), "rb") as f:
            seeds[name] = decoded_for(f.read(), 320 + 7 * i, 240, i % 3)
    stripes = b"".join(b"\x00" + bytes([0x55 if y % 2 else 0xAA]) * 8 for y in range(64))
    seeds["crafted-1bit-palette.png"] = decoded_for(
        png(64, 64, 1, 3, stripes, palette=b"\xff\x00\x00\x00\x00\xff"), 32, 32, 2)
    deep = b"".join(b"\x00" + bytes(range(6)) * 16 for _ in range(12))
    seeds["crafted-16bit.png"] = decoded_for(png(16, 12, 16, 2, deep), 0, 0, 1)
    seeds["crafted-declares-30000x30000.png"] = decoded_for(
        png(30000, 30000, 8, 2, b"\x00" + b"\x00" * 90000), 1920, 1080, 2)
    return seeds


def ini_write(section, key, value, text):
    """The names and value (as ConsumeRandomLengthString takes them), then the file."""
    data = Input()
    for s in (section, key, value):
        data.string(s)
    return data.front + text


def profile_seeds():
    assets = os.path.join(HERE, "..", "..", "assets")
    seeds = {}
    for name, write in (("languages.ini", ("LANGUAGES", "default", "Deutsch")),
                        ("qvini.ini", ("languages", "Default", " English "))):
        with open(os.path.join(assets, name), "rb") as f:
            seeds[name] = ini_write(*write, f.read())
    seeds["crafted-crlf-latin1"] = ini_write(
        "SETTINGS", "Mnu_HideSplash", "1",
        b"; comment\r\n[SETTINGS]\r\nann FirstTime = 0 \r\ncaf\xe9=cr\xe8me\r\n[settings]\r\ndao=1")
    seeds["crafted-duplicates"] = ini_write(
        "desktop", "Wallpaper", "/pics/a b.bmp",
        b"key before any section=1\n[Desktop]\nno equals sign\n# hash\n[desktop]\nWallpaper=x\n[desktop\n")
    seeds["crafted-new-file"] = ini_write("boot", "scrnsave.exe", "/x/quorvane.scr", b"")
    return seeds


def hive_seeds():
    with open(os.path.join(HERE, "seeds", "registry_hive", "desktop.reg"), "rb") as f:
        text = f.read().decode().replace("\n", "\r\n")
    return {"desktop-utf16.reg": b"\xff\xfe" + text.encode("utf-16-le")}


def write(folder, seeds):
    out = os.path.join(HERE, "seeds", folder)
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("theme_row", SEEDS)
    write("picture", picture_seeds())
    write("profile_ini", profile_seeds())
    write("registry_hive", hive_seeds())
