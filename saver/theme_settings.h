// The screen saver's copy of the active theme: the columns of its row in
// `listas` (same names), its three file lists and the positions the show
// keeps in them. Filled once when the show loads; the show reads it and
// moves its indexes, nothing writes it back.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace qv {

inline constexpr int kEffectCount = 128;

struct ThemeSettings {
  qint32 ID = 0;
  QString NomLista;
  QString Usuario;
  bool actual = false;
  QString intervalo;                 // seconds per picture, as text; may hold a fraction
  qint32 Color_Fondo = 0;            // red + 256 green + 65536 blue
  bool Colores_Aleatorios = false;
  int TipoFondo = 0;                 // 0 solid, 1 gradient, 2 texture
  int despliegue = 0;                // 0 stretch, 1 centred, 2 proportional fit
  bool despliegue_aleatorio = false;
  bool Paneo = false;                // pan and zoom between transitions
  bool Mostrar_Fecha = false;        // the date the photo was taken drawn on it
  int color_intensidad = 0;          // 0 dark, 1 medium, 2 light, 3 all
  int Deg_direccion = 0;             // 0 horizontal, 1 vertical, 2 alternate
  int gradientIndex = 0;             // which of the two gradient pictures is in use
  bool Deg_aleatorio = false;
  qint32 Deg_Color1 = 0;
  qint32 Deg_Color2 = 0;
  bool Repetir_Midi = false;
  bool Random_Midi = false;
  QString wav1;                      // start of the show
  QString wav2;                      // with each picture
  QString wav3;                      // end of the show
  int TileStyle = 0;                 // 0 centred, 1 stretched, 2 tiled
  QString Efectos = QString(kEffectCount, QLatin1Char(' '));  // "1" = effect chosen
  std::vector<QString> effectList;   // effect numbers in showing order
  bool Efecto_Random = false;
  int effectIndex = 0;

  // Full paths in showing order; each index names the next entry.
  std::vector<QString> textureList;
  std::vector<QString> musicList;
  std::vector<QString> pictureList;
  int textureIndex = 0;
  int musicIndex = 0;
  int pictureIndex = 0;

  // The folder entries among the pictures, in ImgID order. Their pictures
  // are found when the show starts (FolderWalk) and taken into pictureList;
  // `place` is where the first of them goes in an ordered list: the number
  // of single pictures before the entry.
  struct PictureFolder {
    QString path;
    size_t place = 0;
  };
  std::vector<PictureFolder> pictureFolders;
};

}  // namespace qv
