/*
 * Tests image loading, image lists, cursors and sounds against small files made on the spot.
 * Helpers paint a picture, encode it in memory and write it into the test's own sandbox; the code
 * under test then loads it by path, and the checks look at sizes, single pixels and hot spots. The
 * pictures are built so that one or two pixels tell the right result from a wrong one. The cursor
 * test also sets the application-wide override cursor and has to clear it again.
 */
#include <chrono>
#include <fstream>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/cursor.h"
#include "platform/ui/image.h"
#include "platform/ui/sound.h"
#include "platform/ui/test_support.h"
#include "testing/sandbox.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;

// A 16 x 16 picture: white, with a red square in the middle.
QImage Picture(int size = 16) {
  // At 16 the red square covers 4 to 11 in both directions, so (0, 0) is white and (8, 8) red, the
  // two points the tests probe. At 32 it covers 8 to 23.
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The unnamed painter ends with this statement, so nothing is painting on the image when it is
  // returned.
  QPainter(&image).fillRect(size / 4, size / 4, size / 2, size / 2, Qt::red);
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed save marks the test as failed but still returns, with whatever bytes there are; the
  // fatal ASSERT form cannot be used in a function that returns a value.
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// A cursor file is an icon file whose directory says "cursor" and holds the hot spot where an
// icon keeps its planes and bit count.
QByteArray CursorBytes(int hot_x, int hot_y) {
  QByteArray bytes = Encoded(Picture(32).convertToFormat(QImage::Format_ARGB32), "ico");
  // The file header takes bytes 0 to 5, with the type at 2. The first directory entry starts at 6,
  // and its two 16-bit fields at offsets 4 and 6 land on bytes 10 and 12, low byte first. With the
  // high bytes at zero, a hot spot must stay below 256.
  bytes[2] = 2;
  bytes[10] = static_cast<char>(hot_x);
  bytes[11] = 0;
  bytes[12] = static_cast<char>(hot_y);
  bytes[13] = 0;
  return bytes;
}

std::string Write(const testing_support::Sandbox& sandbox, const std::string& name,
                  const QByteArray& bytes) {
  const std::string path = sandbox.Path(name);
  testing_support::WriteFile(path, bytes.toStdString());
  return path;
}

TEST(ImageTest, LoadsEachKindFromItsFileAndNothingElse) {
  testing_support::Sandbox sandbox;
  const std::string bmp = Write(sandbox, "logo.bmp", Encoded(Picture(), "bmp"));
  const std::string ico = Write(sandbox, "engine.ico", Encoded(Picture(), "ico"));
  const std::string cur = Write(sandbox, "blocked.cur", CursorBytes(3, 4));
  // The extension fits and the content does not, so the refusal below must come from decoding.
  const std::string junk = Write(sandbox, "junk.ico", "not an image at all, just text");

  const auto bitmap = LoadImageFile(bmp, ImageKind::kBitmap);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->size(), (Size{16, 16}));
  EXPECT_EQ(bitmap->PixelAt({8, 8})->color, (Color{255, 0, 0}));
  // The file holds only a 16 x 16 image, so the size of 32 shows that it was scaled.
  const auto icon = LoadImageFile(ico, ImageKind::kIcon, {32, 32});
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->size(), (Size{32, 32}));
  EXPECT_TRUE(LoadImageFile(cur, ImageKind::kCursor));

  // Both files are valid and were loaded above; only the kind asked for is wrong.
  EXPECT_FALSE(LoadImageFile(bmp, ImageKind::kIcon));
  EXPECT_FALSE(LoadImageFile(ico, ImageKind::kBitmap));
  EXPECT_FALSE(LoadImageFile(junk, ImageKind::kIcon));
  EXPECT_FALSE(LoadImageFile(sandbox.Path("missing.bmp"), ImageKind::kBitmap));
}

TEST(ImageTest, MaskWhiteIsTransparentAndStripsSplit) {
  testing_support::Sandbox sandbox;
  QImage strip(48, 16, QImage::Format_RGB32);
  strip.fill(Qt::blue);
  const auto bitmap =
      LoadImageFile(Write(sandbox, "strip.bmp", Encoded(strip, "bmp")), ImageKind::kBitmap);
  // The mask: white (transparent) everywhere except the middle of each image.
  QImage mask_pixels(48, 16, QImage::Format_RGB32);
  mask_pixels.fill(Qt::white);
  QPainter painter(&mask_pixels);
  // The second square, for example, spans x from 20 to 27 in the strip, which is 4 to 11 within
  // its own image.
  for (int i = 0; i < 3; ++i) painter.fillRect(i * 16 + 4, 4, 8, 8, Qt::black);
  // The painter must let go of the mask before it is encoded; left alone, it would stay active to
  // the end of the test.
  painter.end();
  const auto mask =
      LoadImageFile(Write(sandbox, "mask.bmp", Encoded(mask_pixels, "bmp")), ImageKind::kBitmap);
  ASSERT_TRUE(bitmap && mask);

  ImageList list({16, 16});
  EXPECT_EQ(list.Add(*bitmap, &*mask), 0);
  EXPECT_EQ(list.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.At(i).PixelAt({0, 0})->alpha, 0) << i;
    EXPECT_EQ(list.At(i).PixelAt({8, 8})->alpha, 255) << i;
    EXPECT_EQ(list.At(i).PixelAt({8, 8})->color, (Color{0, 0, 255})) << i;
  }
  const auto picture =
      LoadImageFile(Write(sandbox, "pic.bmp", Encoded(Picture(), "bmp")), ImageKind::kBitmap);
  // The strip took indexes 0 to 2, so this picture gets 3. Its white border turns transparent and
  // its red middle stays.
  EXPECT_EQ(list.AddMasked(*picture, Color{255, 255, 255}), 3);
  EXPECT_EQ(list.At(3).PixelAt({0, 0})->alpha, 0);
  EXPECT_EQ(list.At(3).PixelAt({8, 8})->alpha, 255);
  // Replacing keeps the count at 4, so the append that follows gets index 4. Index 9 lies past the
  // end and is refused, not taken as an append.
  EXPECT_EQ(list.ReplaceIcon(1, *picture), 1);
  EXPECT_EQ(list.ReplaceIcon(-1, *picture), 4);
  EXPECT_EQ(list.ReplaceIcon(9, *picture), -1);
  EXPECT_EQ(list.Add(Image()), -1);
}

// A bitmap's "@2x" sibling of twice its size is its picture for finer screens, masked by the
// mask's own sibling or, without one, by the mask doubled; a kit with 1x art only has none.
TEST(ImageTest, SharpSiblingsComeAlongAndGoThroughTheirMasks) {
  testing_support::Sandbox sandbox;
  // All blue, while the plain picture is red and white, so a pixel's colour tells which of the two
  // it came from.
  QImage sharp(32, 32, QImage::Format_RGB32);
  sharp.fill(Qt::blue);
  const std::string bmp = Write(sandbox, "pic.bmp", Encoded(Picture(), "bmp"));
  Write(sandbox, "pic@2x.bmp", Encoded(sharp, "bmp"));
  Write(sandbox, "odd.bmp", Encoded(Picture(), "bmp"));
  Write(sandbox, "odd@2x.bmp", Encoded(Picture(24), "bmp"));  // not twice the size: ignored
  QImage mask_pixels(16, 16, QImage::Format_RGB32);
  mask_pixels.fill(Qt::black);
  QPainter(&mask_pixels).fillRect(0, 0, 4, 4, Qt::white);  // the top left corner is clear
  const std::string mask = Write(sandbox, "mask.bmp", Encoded(mask_pixels, "bmp"));

  const auto picture = LoadImageFile(bmp, ImageKind::kBitmap);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), (Size{16, 16}));
  ASSERT_FALSE(picture->Sharp().IsNull());
  EXPECT_EQ(picture->Sharp().size(), (Size{32, 32}));
  EXPECT_TRUE(LoadImageFile(sandbox.Path("odd.bmp"), ImageKind::kBitmap)->Sharp().IsNull());
  const auto plain_mask = LoadImageFile(mask, ImageKind::kBitmap);
  ASSERT_TRUE(plain_mask);
  EXPECT_TRUE(plain_mask->Sharp().IsNull()) << "1x art only";

  ImageList list({16, 16});
  ASSERT_EQ(list.Add(*picture, &*plain_mask), 0);
  EXPECT_EQ(list.At(0).PixelAt({8, 8})->color, (Color{255, 0, 0}));
  const Image fine = list.At(0).Sharp();
  ASSERT_FALSE(fine.IsNull());
  EXPECT_EQ(fine.size(), (Size{32, 32}));
  EXPECT_EQ(fine.PixelAt({20, 20})->color, (Color{0, 0, 255}));
  // The mask's white corner covers 0 to 3 and, doubled, 0 to 7. So 6 is clear and 9 opaque; a mask
  // used without doubling would leave 6 opaque.
  EXPECT_EQ(fine.PixelAt({6, 6})->alpha, 0) << "the doubled mask clears 8 x 8";
  EXPECT_EQ(fine.PixelAt({9, 9})->alpha, 255);
  // An icon asked for at a size it holds only smaller has no sharp picture.
  const auto icon = LoadImageFile(Write(sandbox, "one.ico", Encoded(Picture(), "ico")),
                                  ImageKind::kIcon, {16, 16});
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->Sharp().IsNull());
  EXPECT_EQ(list.ReplaceIcon(-1, *icon), 1);
  EXPECT_TRUE(list.At(1).Sharp().IsNull());
}

TEST(CursorTest, CursorFileKeepsItsHotspot) {
  testing_support::Sandbox sandbox;
  const auto cursor = Cursor::FromFile(Write(sandbox, "blocked.cur", CursorBytes(5, 9)));
  ASSERT_TRUE(cursor);
  EXPECT_FALSE(cursor->IsStandard());
  EXPECT_EQ(cursor->hotspot(), (Point{5, 9}));
  const auto icon = Cursor::FromFile(Write(sandbox, "i.ico", Encoded(Picture(), "ico")));
  ASSERT_TRUE(icon);
  // An icon file stores no hot spot; the centre of the 16 x 16 picture is expected instead.
  EXPECT_EQ(icon->hotspot(), (Point{8, 8}));
  EXPECT_FALSE(Cursor::FromFile(sandbox.Path("none.cur")));
  // A bitmap named .cur is refused, so the extension alone does not make a cursor.
  EXPECT_FALSE(Cursor::FromFile(Write(sandbox, "b.cur", Encoded(Picture(), "bmp"))));

  test::ScopedWindow frame(test::MakeFrame());
  FindWindow(frame.handle())->SetCursor(*cursor);
  EXPECT_EQ(FindWindow(frame.handle())->widget()->cursor().hotSpot(), QPoint(5, 9));
  SetOverrideCursor(*cursor);
  // Set on top of the first override and followed by a single clear: the second has to replace the
  // first, since a stacked one would still be there afterwards.
  SetOverrideCursor(Cursor(StandardCursor::kWait));
  EXPECT_TRUE(HasOverrideCursor());
  ClearOverrideCursor();
  EXPECT_FALSE(HasOverrideCursor());
}

// A short, valid 8-bit mono wave file.
std::string WaveBytes() {
  // Wave files store numbers low byte first; shifting the bytes out gives that order on any
  // machine.
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // Unsigned 8-bit samples rest at 0x80, so this is silence: 800 samples at 8000 a second last 0.1
  // seconds.
  const std::string samples(800, '\x80');
  // The size field counts everything after its own first 8 bytes: 4 for "WAVE", 24 for the format
  // chunk, 8 for the data chunk's header and the 800 samples, 836 in all.
  return "RIFF" + le32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVE" + "fmt " +
         le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8) + "data" +
         le32(static_cast<std::uint32_t>(samples.size())) + samples;
}

TEST(SoundTest, MissingOrWrongFilesAreSilentAndPlayingNeverBlocks) {
  testing_support::Sandbox sandbox;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(PlaySoundFile(sandbox.Path("missing.wav")));
  EXPECT_FALSE(PlaySoundFile(""));
  // The first four letters are right, so a check of those alone would let this file through.
  EXPECT_FALSE(PlaySoundFile(Write(sandbox, "text.wav", "RIFF but not a wave at all")));
  const std::string wave = sandbox.Path("ding.wav");
  testing_support::WriteFile(wave, WaveBytes());
  EXPECT_TRUE(PlaySoundFile(wave));
  // The calls hand the work to the event loop; they came back without waiting for a device.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  // The condition never becomes true, so the loop runs until its time is up, while the sandbox and
  // its wave file still exist.
  RunMessageLoopUntil([] { return false; }, 100ms);  // a missing device stays silent
}

}  // namespace
}  // namespace platform::ui
