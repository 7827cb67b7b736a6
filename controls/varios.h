// Small system helpers shared by the programs' windows: file tests, machine
// folders, path parts, window-manager flags, the screen-saver switch, random
// colours and the outline of a shaped window.
#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>

class QWidget;

namespace qv {

// True when at least one file (not a folder) matches path; hidden files
// count, * and ? work in the last part, case does not matter.
bool FileExists(const QString& path);

// The Windows folder and the system folder of the machine, ending with "/".
QString WindowsFolder();
QString SystemFolder();

// The existing path itself (resolved without regard to case), "" when missing.
QString ShortPath(const QString& path);

// The text after the last "/"; the whole text when it has none.
QString LastPathPart(const QString& text);

// Gives a borderless window the window-manager menu on its task-bar entry.
void AddSystemMenu(QWidget* window);

// Puts the window into the always-on-top band or takes it out, keeping its
// place and size (and showing it again if it was visible).
void PutWindowOnTop(QWidget* window, bool onTop);

// Switches the screen saver on or off for the desktop; true when stored.
bool SetScreenSaveActive(bool active);

// A random colour red + 256 * green + 65536 * blue of the given intensity:
// 1 dark (channels 0-85), 2 medium (85-170), 3 light (170-255), 4 any
// (0-255); any other intensity gives black.
int32_t RandomColor(int intensity);

// The picture's rectangle minus every pixel of colour key (alpha ignored).
// An empty region for an empty picture.
QRegion MakeRegionFromPicture(const QImage& picture, QRgb key);

}  // namespace qv
