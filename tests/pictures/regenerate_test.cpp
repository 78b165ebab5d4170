// Regenerating the pictures gives the committed ones back: compared as decoded
// pixels, each channel within 4, since a JPEG stream's bytes may differ with the
// encoder's version where the picture does not. The section views need only
// korvan-pictures; the whole set, with the overview, needs POV-Ray (as on CI).

#include "picturefile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int tolerance = 4;

// Runs a program to its end; the empty string when it succeeded, else its output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVAN_PICTURES"), QStringLiteral(KORVAN_PICTURES_PROGRAM));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(600000))
        return program + QStringLiteral(" did not finish");
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? program + QStringLiteral(" failed") : output;
    return {};
}

void expectCommittedPictures(const QString& dir, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const QString name = QStringLiteral("%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        const QImage fresh = decodePicture(QDir(dir).filePath(name)).image;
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

// Every file of the source tree, but for its build folders (build*/, as
// .gitignore has them) and git's own, with its size and last write.
using TreeFiles = QMap<QString, std::pair<qint64, QDateTime>>;

TreeFiles sourceTreeFiles()
{
    TreeFiles files;
    const QDir root(QStringLiteral(KORVAN_SOURCE_DIR));
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        const QString path = root.relativeFilePath(file.filePath());
        if (path.startsWith(QLatin1String("build")) || path.startsWith(QLatin1String(".git")))
            continue;
        files.insert(path, {file.size(), file.lastModified()});
    }
    return files;
}

// Files written, made or removed between two looks at the tree.
QStringList changedFiles(const TreeFiles& before, const TreeFiles& after)
{
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            changed << it.key();
    return changed;
}

TEST(Regenerate, SectionViewsAreTheCommittedOnes)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString failure =
        run(QStringLiteral(KORVAN_PICTURES_PROGRAM), {QStringLiteral("sections"), out.path()});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectCommittedPictures(out.path(), 1, 20);
}

TEST(Regenerate, MakePicturesGivesTheCommittedSetAndLeavesTheTreeAlone)
{
    if (QStandardPaths::findExecutable(QStringLiteral("povray")).isEmpty())
        GTEST_SKIP() << "POV-Ray is not installed; the section views are checked without it";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const TreeFiles before = sourceTreeFiles();
    const QString failure = run(QStringLiteral(KORVAN_SOURCE_DIR "/tools/make-pictures"), {out.path()});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QStringList written = changedFiles(before, sourceTreeFiles());
    EXPECT_TRUE(written.isEmpty()) << "written into the source tree: "
                                   << written.join(QStringLiteral(", ")).toStdString();
    expectCommittedPictures(out.path(), 0, 20);
}

} // namespace
