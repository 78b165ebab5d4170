// Regenerating the set with tools/make-pictures gives the committed pictures
// back: compared as decoded pixels, each channel within 4, since a JPEG stream's
// bytes may differ with the encoder's version where the picture does not.
// Runs where POV-Ray is installed, as on CI; skipped elsewhere.

#include "picturefile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int tolerance = 4;

TEST(Regenerate, MakePicturesGivesTheCommittedSet)
{
    if (QStandardPaths::findExecutable(QStringLiteral("povray")).isEmpty())
        GTEST_SKIP() << "POV-Ray is not installed";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVAN_PICTURES"), QStringLiteral(KORVAN_PICTURES_PROGRAM));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(KORVAN_SOURCE_DIR "/tools/make-pictures"), {out.path()});
    ASSERT_TRUE(run.waitForFinished(600000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

    for (int i = 0; i <= 20; ++i) {
        const QString name = QStringLiteral("%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        const QImage fresh = decodePicture(QDir(out.path()).filePath(name)).image;
        const QImage committed = decodePicture(assetPath(i)).image;
        ASSERT_EQ(fresh.size(), committed.size()) << qPrintable(name);
        int worst = 0;
        for (int y = 0; y < committed.height(); ++y)
            for (int x = 0; x < committed.width(); ++x) {
                const Rgb a = pixel(fresh, x, y), b = pixel(committed, x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, tolerance) << qPrintable(name);
    }
}

} // namespace
