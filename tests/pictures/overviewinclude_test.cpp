// The overview scene's include, tools/overview/geometry.inc, is committed so
// that the scene can be rendered by hand; it must say what korvan-pictures
// writes from the engine's geometry now, and the scene must take its
// dimensions from it. Needs no POV-Ray.

#include "povinclude.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

QString sourceFile(const char* path)
{
    QFile file(QStringLiteral(KORVAN_SOURCE_DIR "/") + QLatin1String(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> names(const QString& text, const QRegularExpression& pattern)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        found.insert(m.captured(1));
    return found;
}

TEST(OverviewInclude, CommittedCopyIsWhatTheGeneratorWritesNow)
{
    const QString committed = sourceFile("tools/overview/geometry.inc");
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(committed.toStdString(), povGeometryInclude())
        << "tools/overview/geometry.inc is out of date: tools/make-pictures brings it up to date";
}

TEST(OverviewInclude, SceneReadsEveryDeclaredDimensionAndNoOther)
{
    QString scene = sourceFile("tools/overview/overview.pov");
    ASSERT_FALSE(scene.isEmpty());
    scene.remove(QRegularExpression(QStringLiteral("//[^\n]*"))); // a name in a comment is not read
    const QSet<QString> declared = names(QString::fromStdString(povGeometryInclude()),
                                         QRegularExpression(QStringLiteral("#declare (K_\\w+) =")));
    const QSet<QString> read = names(scene, QRegularExpression(QStringLiteral("\\b(K_\\w+)")));
    ASSERT_FALSE(declared.isEmpty());
    for (const QString& name : read)
        EXPECT_TRUE(declared.contains(name)) << name.toStdString() << " is read but not declared";
    for (const QString& name : declared)
        EXPECT_TRUE(read.contains(name)) << name.toStdString() << " is declared but never read";
    EXPECT_FALSE(scene.contains(QLatin1String("#declare K_"))) << "the scene declares a dimension of its own";
}

} // namespace
