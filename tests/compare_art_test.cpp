// The art check's judge: the window's JPEG pictures as the drawing program
// makes them, once saved the way the committed art is (Qt, quality 95) and
// once as another encoder or a changed drawing would give them. What an
// encoder changes passes; a change to the artwork fails.

#include "skin/draw/ArtLayout.h"
#include "skin/draw/Artwork.h"
#include "skin/draw/CompareArt.h"
#include "skin/draw/Text.h"
#include "support/Missing.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QImage throughJpeg(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture))
        return {};
    return QImage::fromData(bytes, "jpeg");
}

// Another encoder: ffmpeg's, from a lossless copy of the picture.
QImage throughFfmpeg(const QImage &picture)
{
    QTemporaryDir folder;
    const QString in = folder.filePath("in.png"), out = folder.filePath("out.jpg");
    if (!picture.save(in, "png"))
        return {};
    QProcess ffmpeg;
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-loglevel", "error", "-i", in, "-pix_fmt", "yuvj420p", "-q:v", "2", out});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return QImage(out);
}

// Every channel of every pixel in `area` (all of it when empty) moved by `by`.
QImage shifted(const QImage &picture, int red, int green, int blue, QRect area = {})
{
    QImage changed = picture.convertToFormat(QImage::Format_RGB32);
    area = area.isNull() ? changed.rect() : area & changed.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = changed.pixel(x, y);
            changed.setPixel(x, y,
                             qRgb(qBound(0, qRed(c) + red, 255), qBound(0, qGreen(c) + green, 255),
                                  qBound(0, qBlue(c) + blue, 255)));
        }
    return changed;
}

// The picture drawn one pixel further right (its first column doubled).
QImage movedRight(const QImage &picture)
{
    QImage changed = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < changed.height(); ++y)
        for (int x = changed.width() - 1; x > 0; --x)
            changed.setPixel(x, y, changed.pixel(x - 1, y));
    return changed;
}

struct Drawing {
    QString name;
    QImage picture;
};

// The JPEG pictures of the window, before any encoder has touched them.
std::vector<Drawing> jpegPictures()
{
    namespace Pictures = Layout::Pictures;
    const QImage skin = Artwork::background();
    std::vector<Drawing> drawings;
    for (int i = 0; i < Layout::ButtonCount; ++i) {
        drawings.push_back({Pictures::buttonHover(i), Artwork::toolButton(skin, i, false)});
        drawings.push_back({Pictures::buttonPush(i), Artwork::toolButton(skin, i, true)});
    }
    for (int i = 0; i < Layout::MenuCount; ++i) {
        drawings.push_back({Pictures::menuHover(i), Artwork::menuTitle(skin, i, false)});
        drawings.push_back({Pictures::menuPush(i), Artwork::menuTitle(skin, i, true)});
    }
    return drawings;
}

std::string described(const CompareArt::Difference &d)
{
    return QStringLiteral("largest %1, %2 pixels over, picture's mean %3, a block's %4")
        .arg(d.largest)
        .arg(d.pixelsOver)
        .arg(d.pictureShift, 0, 'f', 2)
        .arg(d.blockShift, 0, 'f', 2)
        .toStdString();
}

class CompareArtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Text::faceIsPresent())
            SKIP_OR_FAIL_MISSING("the face " << qPrintable(Text::Face) << " is missing (fonts-dejavu-core)");
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
            SKIP_OR_FAIL_MISSING("ffmpeg is not installed");
    }
};

// Each case's measures, taken on this machine, are in the comments: the
// encoders' within every tolerance, each change past at least one, so that
// a tolerance loosened far enough to let a change through fails here.
TEST_F(CompareArtTest, WhatAnEncoderChangesPassesAChangeToTheArtworkDoesNot)
{
    const struct {
        const char *what;
        std::function<QImage(const QImage &)> drawn;
        bool alike;
    } cases[] = {
        // Single pixels by up to 31; means below 0.5, a block's below 2.
        {"saved by Qt at quality 90", [](const QImage &p) { return throughJpeg(p, 90); }, true},
        // Single pixels by up to 21; means below 0.6, a block's below 3.1.
        {"saved by ffmpeg", [](const QImage &p) { return throughFfmpeg(p); }, true},
        // 129 or more pixels of every picture off by over 32, the worst by 159 or more.
        {"moved by one pixel", [](const QImage &p) { return throughJpeg(movedRight(p), 95); }, false},
        // The picture's mean by 2.4 or more; single pixels and blocks within.
        {"its tile three levels darker",
         [](const QImage &p) {
             return throughJpeg(shifted(p, -3, -3, -3, p.rect().adjusted(1, 1, -1, -1)), 95);
         },
         false},
        // The picture's mean by 2.9 or more.
        {"its blue off by four", [](const QImage &p) { return throughJpeg(shifted(p, 0, 0, 4), 95); }, false},
        // One block of 16 x 16 ten levels darker: no pixel past the
        // tolerance, a button's mean below 0.6; only the block's mean shows it.
        {"one block ten levels darker",
         [](const QImage &p) { return throughJpeg(shifted(p, -10, -10, -10, QRect(16, 0, 16, 16)), 95); },
         false},
    };
    const std::vector<Drawing> drawings = jpegPictures();
    ASSERT_EQ(drawings.size(), size_t(2 * (Layout::ButtonCount + Layout::MenuCount)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const Drawing &drawing : drawings) {
            SCOPED_TRACE(qPrintable(drawing.name));
            const QImage committed = throughJpeg(drawing.picture, 95);
            const QImage drawn = c.drawn(drawing.picture);
            ASSERT_FALSE(committed.isNull());
            ASSERT_FALSE(drawn.isNull());
            const CompareArt::Difference d = CompareArt::measure(committed, drawn);
            EXPECT_EQ(CompareArt::alike(d), c.alike) << described(d);
        }
    }
}

TEST_F(CompareArtTest, APictureOfAnotherSizeDiffers)
{
    const QImage picture = Artwork::toolButton(Artwork::background(), 0, false);
    const CompareArt::Difference d =
        CompareArt::measure(picture, picture.copy(0, 0, picture.width() - 1, picture.height()));
    EXPECT_TRUE(d.sizeDiffers);
    EXPECT_FALSE(CompareArt::alike(d));
}

// The folders: alike when both hold the same names, each alike; a name
// missing or extra, or a picture that cannot be read, makes them differ.
TEST_F(CompareArtTest, FoldersAreAlikeWithTheSameNamesAndEveryPictureAlike)
{
    QTemporaryDir committed, drawn;
    const std::vector<Drawing> drawings = jpegPictures();
    for (const Drawing &drawing : {drawings.front(), drawings.back()}) {
        ASSERT_TRUE(drawing.picture.save(committed.filePath(drawing.name), "jpeg", 95));
        ASSERT_TRUE(drawing.picture.save(drawn.filePath(drawing.name), "jpeg", 90));
    }
    EXPECT_TRUE(CompareArt::foldersAlike(committed.path(), drawn.path()));

    const QString extra = drawn.filePath("extra.jpg");
    ASSERT_TRUE(drawings[1].picture.save(extra, "jpeg", 95));
    EXPECT_FALSE(CompareArt::foldersAlike(committed.path(), drawn.path()));
    ASSERT_TRUE(QFile::remove(extra));

    const QString broken = drawn.filePath(drawings.front().name);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture");
    file.close();
    EXPECT_FALSE(CompareArt::foldersAlike(committed.path(), drawn.path()));
    EXPECT_FALSE(CompareArt::foldersAlike(drawn.path(), committed.path()));
}

} // namespace
