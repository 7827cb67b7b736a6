// Each desktop's wallpaper setting and the tool that writes it. Values pass
// as single arguments; where a tool parses a value as code or typed text
// (GVariant text for gsettings, JavaScript for Plasma) it is quoted as a
// literal of that language, so no path can change what the tool does.
#include "platform/system/environment_wallpaper.h"

#include <QFile>
#include <QList>
#include <QUrl>
#include <utility>

#include "platform/system/desktop_tool.h"

namespace qv::sys {
namespace {

// The XDG_CURRENT_DESKTOP entries of each desktop, in lower case.
const struct {
  DesktopEnvironment desktop;
  QStringList entries;
} kDesktops[] = {
    {DesktopEnvironment::Gnome, {"gnome", "gnome-flashback", "gnome-classic", "unity", "budgie", "pantheon"}},
    {DesktopEnvironment::Cinnamon, {"cinnamon", "x-cinnamon"}},
    {DesktopEnvironment::Mate, {"mate"}},
    {DesktopEnvironment::Xfce, {"xfce"}},
    {DesktopEnvironment::Kde, {"kde"}},
    {DesktopEnvironment::LxQt, {"lxqt"}},
    {DesktopEnvironment::Lxde, {"lxde"}},
};

QString desktopName(DesktopEnvironment desktop) {
  switch (desktop) {
    case DesktopEnvironment::Gnome: return "GNOME";
    case DesktopEnvironment::Cinnamon: return "Cinnamon";
    case DesktopEnvironment::Mate: return "MATE";
    case DesktopEnvironment::Xfce: return "Xfce";
    case DesktopEnvironment::Kde: return "KDE Plasma";
    case DesktopEnvironment::LxQt: return "LXQt";
    case DesktopEnvironment::Lxde: break;
  }
  return "LXDE";
}

// How each tool names a placement.
struct PlacementWords {
  QString gsettings;  // picture-options
  int xfce;           // image-style
  int plasma;         // FillMode
  QString pcmanfm;    // --wallpaper-mode
};

PlacementWords wordsFor(WallpaperPlacement placement) {
  switch (placement) {
    case WallpaperPlacement::Centered: return {"centered", 1, 6, "center"};
    case WallpaperPlacement::Tiled: return {"wallpaper", 2, 3, "tile"};
    case WallpaperPlacement::Stretched: break;
  }
  return {"stretched", 3, 0, "stretch"};
}

DesktopWallpaperResult runEach(const QString& program, const QList<QStringList>& commands) {
  for (const QStringList& arguments : commands) {
    const ToolRun run = runDesktopTool(program, arguments);
    if (!run.ok) return {false, run.error};
  }
  return {true, {}};
}

// gsettings reads a value as GVariant text: a quoted string literal with
// its quotes and backslashes escaped stays exactly the text given.
QString gvariantString(QString text) {
  text.replace('\\', "\\\\").replace('\'', "\\'");
  return '\'' + text + '\'';
}

DesktopWallpaperResult setGsettings(const QString& schema, const QList<std::pair<QString, QString>>& values) {
  QList<QStringList> commands;
  for (const auto& [key, value] : values) commands.append({"set", schema, key, gvariantString(value)});
  return runEach("gsettings", commands);
}

const QString kXfceChannel = "xfce4-desktop";
const QString kXfceImage = "last-image";
const QString kXfceStyle = "image-style";

QStringList xfconfSet(const QString& property, const QString& value) {
  return {"-c", kXfceChannel, "-p", property, "-s", value};
}

QStringList xfconfCreate(const QString& property, const QString& type, const QString& value) {
  return {"-c", kXfceChannel, "-p", property, "-n", "-t", type, "-s", value};
}

// Every monitor's and workspace's image, and its style where it has one;
// the first monitor's first workspace when the channel holds no image yet.
QList<QStringList> xfceCommands(const QStringList& properties, const QString& picture, int style) {
  QList<QStringList> commands;
  for (const QString& property : properties) {
    if (!property.startsWith("/backdrop/") || !property.endsWith('/' + kXfceImage)) continue;
    commands.append(xfconfSet(property, picture));
    const QString styleProperty = property.chopped(kXfceImage.size()) + kXfceStyle;
    if (properties.contains(styleProperty)) commands.append(xfconfSet(styleProperty, QString::number(style)));
  }
  if (commands.isEmpty()) {
    const QString first = "/backdrop/screen0/monitor0/workspace0/";
    commands = {xfconfCreate(first + kXfceImage, "string", picture),
                xfconfCreate(first + kXfceStyle, "int", QString::number(style))};
  }
  return commands;
}

DesktopWallpaperResult setXfce(const QString& picture, int style) {
  const ToolRun listing = runDesktopTool("xfconf-query", {"-c", kXfceChannel, "-l"});
  if (!listing.ok) return {false, listing.error};
  QStringList properties = listing.output.split('\n', Qt::SkipEmptyParts);
  for (QString& property : properties) property = property.trimmed();
  return runEach("xfconf-query", xfceCommands(properties, picture, style));
}

// A JavaScript string literal holding exactly `text`: quotes, backslashes,
// control characters and line separators are escaped, so nothing in it can
// end the literal or start a new statement.
QString jsString(const QString& text) {
  QString literal = "\"";
  for (const QChar c : text) {
    if (c == '"' || c == '\\')
      literal += QString('\\') + c;
    else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
      literal += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    else
      literal += c;
  }
  return literal + '"';
}

// Sets the image wallpaper on every Plasma desktop. Both values go in with
// one arg() call, so a "%2" inside the address is never replaced.
QString plasmaScript(const QString& uri, int fillMode) {
  return QString(
             "var all = desktops();\n"
             "for (var i = 0; i < all.length; i++) {\n"
             "  var d = all[i];\n"
             "  d.wallpaperPlugin = \"org.kde.image\";\n"
             "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
             "  d.writeConfig(\"Image\", %1);\n"
             "  d.writeConfig(\"FillMode\", %2);\n"
             "}\n")
      .arg(jsString(uri), QString::number(fillMode));
}

// qdbus where installed, else dbus-send, which every D-Bus session has.
DesktopWallpaperResult setKde(const QString& uri, int fillMode) {
  const QString script = plasmaScript(uri, fillMode);
  if (toolInstalled("qdbus"))
    return runEach("qdbus",
                   {{"org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript", script}});
  return runEach("dbus-send",
                 {{"--session", "--dest=org.kde.plasmashell", "--type=method_call", "--print-reply",
                   "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript", "string:" + script}});
}

DesktopWallpaperResult setPcmanfm(const QString& program, const QString& picture, const QString& mode) {
  return runEach(program, {{"--set-wallpaper=" + picture, "--wallpaper-mode=" + mode}});
}

DesktopWallpaperResult setWallpaper(DesktopEnvironment desktop, const QString& picture,
                                    const PlacementWords& words) {
  const QString uri = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
  switch (desktop) {
    case DesktopEnvironment::Gnome:
      return setGsettings(
          "org.gnome.desktop.background",
          {{"picture-options", words.gsettings}, {"picture-uri", uri}, {"picture-uri-dark", uri}});
    case DesktopEnvironment::Cinnamon:
      return setGsettings("org.cinnamon.desktop.background",
                          {{"picture-options", words.gsettings}, {"picture-uri", uri}});
    case DesktopEnvironment::Mate:
      return setGsettings("org.mate.background",
                          {{"picture-options", words.gsettings}, {"picture-filename", picture}});
    case DesktopEnvironment::Xfce: return setXfce(picture, words.xfce);
    case DesktopEnvironment::Kde: return setKde(uri, words.plasma);
    case DesktopEnvironment::LxQt: return setPcmanfm("pcmanfm-qt", picture, words.pcmanfm);
    case DesktopEnvironment::Lxde: break;
  }
  return setPcmanfm("pcmanfm", picture, words.pcmanfm);
}

}  // namespace

std::optional<DesktopEnvironment> desktopEnvironmentNamed(const QString& entry) {
  for (const auto& known : kDesktops)
    if (known.entries.contains(entry, Qt::CaseInsensitive)) return known.desktop;
  return std::nullopt;
}

DesktopWallpaperResult setEnvironmentWallpaper(DesktopEnvironment desktop,
                                               const std::filesystem::path& picture,
                                               WallpaperPlacement placement) {
  DesktopWallpaperResult result =
      setWallpaper(desktop, QFile::decodeName(picture.c_str()), wordsFor(placement));
  if (!result.ok) result.error = desktopName(desktop).toStdString() + ": " + result.error;
  return result;
}

}  // namespace qv::sys
