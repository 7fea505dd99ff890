// Damaged splash pictures, by the table: the frame walk over a small picture cut, flipped and
// bent by the generator, then the splash over folders of damaged slides (empty, cut, other
// formats, a declared size of gigapixels, 50 MB, a folder, an unreadable file): the splash shows
// the sound ones, or its own picture, and hands over to the language page.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/text/Text.h"
#include "tests/unit/FixedSeedCases.h"
#include "tests/unit/WizardRun.h"
#include "ui/JpegFrame.h"
#include "ui/Pictures.h"

namespace noctara::installer {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 12 x 8 picture as ImageMagick writes one.
Bytes Slide() {
  std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/tests/unit/pictures/slide.jpg", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the slide's baseline frame header begins: its marker.
std::size_t FrameMarker(const Bytes& jpeg) {
  for (std::size_t at = 0; at + 3 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) return at;
  }
  ADD_FAILURE() << "the sample has no baseline frame header";
  return 0;
}

// Where it ends: the marker, then its length's worth.
std::size_t FrameHeaderEnd(const Bytes& jpeg) {
  const std::size_t frame = FrameMarker(jpeg);
  return frame + 2 + (jpeg[frame + 2] << 8 | jpeg[frame + 3]);
}

// The slide with its frame declaring another size: height, then width, after the precision.
Bytes Declaring(int width, int height) {
  Bytes jpeg = Slide();
  const std::size_t frame = FrameMarker(jpeg);
  jpeg[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  jpeg[frame + 6] = static_cast<std::uint8_t>(height);
  jpeg[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  jpeg[frame + 8] = static_cast<std::uint8_t>(width);
  return jpeg;
}

TEST(SlideDamageTest, TheFrameWalkEndsOnEveryDamageAndFindsTheSizeOnlyInAWholeHeader) {
  const Bytes sound = Slide();
  ASSERT_FALSE(sound.empty());
  const std::size_t headerEnd = FrameHeaderEnd(sound);
  ASSERT_TRUE(ui::JpegFrameSize(sound));
  EXPECT_EQ(ui::JpegFrameSize(sound)->width, 12);
  EXPECT_EQ(ui::JpegFrameSize(sound)->height, 8);

  // Cut at every point: the size is there once its header is whole.
  for (std::size_t cut = 0; cut <= sound.size(); ++cut) {
    const Bytes part(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(ui::JpegFrameSize(part).has_value(), cut >= headerEnd) << "cut at " << cut;
  }

  // The sizes a window can use, and those it cannot.
  const struct {
    int width, height;
    bool decodable;
  } sizes[] = {{4096, 4096, true}, {4097, 8, false}, {12, 4097, false}, {65535, 65535, false}, {0, 8, false}};
  for (const auto& size : sizes) {
    EXPECT_EQ(ui::IsDecodableJpeg(Declaring(size.width, size.height)), size.decodable)
        << size.width << " x " << size.height;
  }

  // Bytes flipped, fill runs, lengths of 0, 1 and 65535, and bytes of no picture: the walk ends
  // at once, and whatever it finds is what some header declared.
  samples::FixedSeed seed(3);
  const std::size_t count = samples::GeneratedCases(48) * 8;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t n = 0; n < count; ++n) {
    Bytes damaged = seed.OneIn(8) ? Bytes(1 + seed.Below(64)) : sound;
    const std::size_t damages = 1 + seed.Below(4);
    for (std::size_t d = 0; d < damages && !damaged.empty(); ++d) {
      const std::size_t at = seed.Below(damaged.size());
      switch (seed.Below(5)) {
        case 0:
          damaged[at] = seed.Byte();
          break;
        case 1:
          damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), 1 + seed.Below(4096), 0xFF);
          break;
        case 2: {
          static const std::uint8_t kLengths[][2] = {{0, 0}, {0, 1}, {0xFF, 0xFF}, {0, 2}};
          const auto& length = kLengths[seed.Below(4)];
          damaged[at] = length[0];
          if (at + 1 < damaged.size()) damaged[at + 1] = length[1];
          break;
        }
        case 3:
          damaged.resize(at);
          break;
        default:
          for (std::size_t i = at; i < damaged.size() && i < at + 16; ++i) damaged[i] = seed.Byte();
          break;
      }
    }
    const auto size = ui::JpegFrameSize(damaged);
    if (size) {
      EXPECT_GT(size->width, 0);
      EXPECT_GT(size->height, 0);
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << count << " walks";
}

// One way a slide file can be.
struct SlideForm {
  const char* what;
  bool shown;
  std::function<void(fake::FakeFiles&, const std::string&)> put;
  bool drawn = true;  // among the generator's forms; 50 MB is tried alone, once
};

std::vector<SlideForm> SlideForms() {
  const auto file = [](Bytes bytes) {
    return [bytes](fake::FakeFiles& files, const std::string& path) { files.PutFile(path, bytes); };
  };
  // A sound picture padded to a size: the file's size alone refuses it.
  const auto padded = [](std::size_t size) {
    Bytes bytes = Slide();
    bytes.resize(size - 2, 0x55);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
  };
  Bytes dataFlipped = Slide();
  dataFlipped[dataFlipped.size() - 10] ^= 0x5A;
  Bytes zeroLength = Slide();
  zeroLength[4] = 0;
  zeroLength[5] = 0;
  const Bytes sound = Slide();
  return {
      {"a sound slide", true, file(sound)},
      {"a slide whose picture data is damaged", true, file(dataFlipped)},
      {"an empty file", false, file({})},
      {"a slide cut before its frame", false, file(Bytes(sound.begin(), sound.begin() + 40))},
      {"a slide cut before its end", false, file(Bytes(sound.begin(), sound.end() - 20))},
      {"a segment of no length", false, file(zeroLength)},
      {"a PNG named .jpg", false, file({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'})},
      {"a text", false, file({'n', 'o', ' ', 'e', 's', ' ', 'u', 'n', 'a', ' ', 'f', 'o', 't', 'o'})},
      {"a frame of 65535 x 65535", false, file(Declaring(65535, 65535))},
      {"a frame of 5000 x 100", false, file(Declaring(5000, 100))},
      {"a file of 4 MB and a byte", false, file(padded((std::size_t{4} << 20) + 1))},
      {"a file of 50 MB", false, file(padded(std::size_t{50} << 20)), false},
      {"a folder", false, [](fake::FakeFiles& files, const std::string& path) { files.PutDirectory(path); }},
      {"an unreadable file", false,
       [sound](fake::FakeFiles& files, const std::string& path) {
         files.PutFile(path, sound);
         files.entries[AsciiLower(path)].unreadable = true;
       }},
  };
}

TEST(SlideDamageTest, TheSplashShowsTheSoundSlidesOrItsOwnPictureAndGoesOn) {
  const std::vector<SlideForm> forms = SlideForms();
  // Each form alone in img01.jpg, then folders of nine drawn by the generator.
  std::vector<std::vector<int>> folders;
  for (std::size_t form = 0; form < forms.size(); ++form) {
    std::vector<int> alone(9, -1);
    alone[0] = static_cast<int>(form);
    folders.push_back(alone);
  }
  std::vector<int> drawn = {-1};  // -1: no file
  for (std::size_t form = 0; form < forms.size(); ++form) {
    if (forms[form].drawn) drawn.push_back(static_cast<int>(form));
  }
  samples::FixedSeed seed(30);
  const std::size_t count = samples::GeneratedCases(24);
  for (std::size_t n = 0; n < count; ++n) {
    std::vector<int> nine(9);
    for (int& form : nine) form = drawn[seed.Below(drawn.size())];
    folders.push_back(nine);
  }

  for (const std::vector<int>& folder : folders) {
    std::string name;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < folder.size(); ++i) {
      const std::string slide = "img0" + std::to_string(i + 1) + ".jpg";
      name += slide + ": " + (folder[i] < 0 ? "missing" : forms[static_cast<std::size_t>(folder[i])].what) + "; ";
      if (folder[i] >= 0 && forms[static_cast<std::size_t>(folder[i])].shown) expected.push_back(slide);
    }
    SCOPED_TRACE(name);
    InstallerRun run;
    run.windows.files.currentDirectory = "C:\\kit";
    run.windows.files.PutDirectory("C:\\kit\\imagenes");
    for (std::size_t i = 0; i < folder.size(); ++i) {
      if (folder[i] >= 0) {
        forms[static_cast<std::size_t>(folder[i])].put(run.windows.files,
                                                       "C:\\kit\\imagenes\\img0" + std::to_string(i + 1) + ".jpg");
      }
    }
    ASSERT_NO_THROW(run.Open());
    EXPECT_EQ(run.view.LoadedPictures().size(), expected.size());

    // The picture after each tick: the slides in turn, the last kept; the splash's own without any.
    std::vector<std::string> shownAtTicks;
    for (std::size_t tick = 0; tick < 9; ++tick) {
      shownAtTicks.push_back(expected.empty()                ? std::string(ui::picture::kSplash)
                             : tick < expected.size()        ? expected[tick]
                                                             : expected.back());
    }
    std::vector<std::string> shown;
    bool languageShown = false;
    run.Expect(finicio::kForm, [&](ui::Form& splash) {
      for (int tick = 0; tick < 9; ++tick) {
        run.view.FireTimer(splash, finicio::kTimer1);
        shown.push_back(splash.Find(finicio::kImagen).Picture());
      }
      run.view.FireTimer(splash, finicio::kTimer1);
    });
    run.Expect(fidioma::kForm, [&](ui::Form& language) {
      languageShown = true;
      run.view.Click(language, fidioma::kBitBtn1);
    });
    ASSERT_NO_THROW(run.Run());
    EXPECT_EQ(shown, shownAtTicks);
    EXPECT_TRUE(languageShown);
    EXPECT_EQ(run.view.Log().back(), "close FInicio");
  }
}

}  // namespace
}  // namespace noctara::installer
