// The demo theme "Quorvane": the photos of the desktop backgrounds package,
// the sounds and textures shipped in the install folder. Writing it again
// refreshes the one theme instead of adding another.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::demo {

struct DemoContent {
  QStringList pictures;
  QStringList music;
  QStringList textures;
  QString startSound, betweenSound, endSound;  // "" when missing
};

// Pictures: the JPEG files under backgroundsFolder; sounds, music and
// textures: the install folder's sounds/ and backgrounds/.
DemoContent collectContent(const QString& installFolder, const QString& backgroundsFolder);

// Makes the owner's theme "Quorvane" hold exactly `content` and be his one
// active theme, creating the theme when he has none of that name. Answers
// the theme's ID, or std::nullopt with the database left as far as it got.
std::optional<qint64> writeDemoTheme(const QString& databaseFile, const QString& owner,
                                     const DemoContent& content);

}  // namespace qv::demo
