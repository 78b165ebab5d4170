#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

// Embedded picture `i` as Qt's own reader decodes it, in the shown format:
// what the program's own decoding is held to. Null, with a failure that
// says why, where Qt cannot read it.
inline QImage qtReference(int i)
{
    const QString name = QStringLiteral(":/pictures/%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    QImageReader reader(name, "jpeg");
    const QImage picture = reader.read().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        ADD_FAILURE() << name.toStdString() << ": " << reader.errorString().toStdString();
    return picture;
}
