#pragma once
// The cheque picture of a library design: an image file that whoever keeps
// the library puts in the folder "data/Files/ChequeImage/" under the data
// folder, named after the design with ".jpg". Design names are stored in
// capitals, so the file is found without regard to letter case.
#include <QImage>
#include <QString>

namespace designs {

inline const QString libraryPictureFolder = QStringLiteral("data/Files/ChequeImage/");
inline const QString libraryPictureSuffix = QStringLiteral(".jpg");

// A design name that may become a file name: not empty, and holding no path
// separator, no "..", no scheme ("file:", "http:" ...) and no NUL.
bool isSafePictureName(const QString &name);

// The picture file of the design in the data folder's picture folder, or
// empty text when the name is not safe or no regular file there has the name.
QString libraryPictureFile(const QString &dataFolder, const QString &designName);

// The design's picture, read and decoded in memory; a null image when there
// is no such file, it is larger than the limit or it does not decode.
QImage libraryPicture(const QString &dataFolder, const QString &designName);

} // namespace designs
