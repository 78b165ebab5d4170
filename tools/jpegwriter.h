#pragma once

#include <QImage>
#include <QString>

// Writes `image` (400 x 700) as the program's pictures are stored: baseline
// JFIF 1.01 at 100 dpi, every quantisation step 1, luminance sampled 2 x 2
// and both colour differences 1 x 1, one interleaved scan, no other segment.
// Returns an empty string on success, else what went wrong.
QString writePictureJpeg(const QImage& image, const QString& path);
