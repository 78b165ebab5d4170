#include "viewer/image1.h"

#include <QImageReader>

#include <gtest/gtest.h>

TEST(Image1, HoldersCarryTheEmbeddedPicturesInOrder)
{
    const viewer::Image1 holders = viewer::Image1::embedded();
    for (int i = 0; i < viewer::Image1::count; ++i) {
        const QString name = QStringLiteral(":/pictures/%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        QImageReader reader(name);
        const QImage own = reader.read();
        ASSERT_FALSE(own.isNull()) << name.toStdString() << ": " << reader.errorString().toStdString();
        const QImage held = holders.picture(i).toImage();
        EXPECT_EQ(held.size(), QSize(400, 700)) << "holder " << i;
        // The same decoder on the same stream: the same pixels.
        EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32), own.convertToFormat(QImage::Format_RGB32))
            << "holder " << i;
    }
}
