// Draws the window programs' pictures into 24-bit BMP files, the same bytes on every build:
// the two portable computers, the emblem in its Spanish and Valencian forms, the uninstaller's
// banner and side column, and the button glyphs.
// Built and run on the build machine: artgen OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Point {
  double x, y;
};

using Shape = std::function<bool(double x, double y)>;

constexpr double kPi = 3.14159265358979323846;

Rgb Mix(Rgb a, Rgb b, double t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

class Canvas {
 public:
  Canvas(int width, int height, Rgb background)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void Set(int x, int y, Rgb color) { pixels_[static_cast<size_t>(y * width_ + x)] = color; }

  // Paints where the shape holds; each pixel is sampled 4x4 times, so edges come out smooth.
  void Fill(const Shape& shape, Rgb color) {
    ForCoverage(shape, [&](int x, int y, double coverage) { Set(x, y, Mix(At(x, y), color, coverage)); });
  }

  // The same with a vertical gradient from top to bottom colour over the rows top..bottom.
  void FillGradient(const Shape& shape, Rgb top, Rgb bottom, double y0, double y1) {
    ForCoverage(shape, [&](int x, int y, double coverage) {
      const double t = std::clamp((y + 0.5 - y0) / (y1 - y0), 0.0, 1.0);
      Set(x, y, Mix(At(x, y), Mix(top, bottom, t), coverage));
    });
  }

  bool Save(const std::string& path) const {
    const int rowBytes = (width_ * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * height_);
    std::vector<std::uint8_t> file;
    auto put16 = [&file](std::uint32_t v) {
      file.push_back(static_cast<std::uint8_t>(v));
      file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&put16](std::uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    file.push_back('B');
    file.push_back('M');
    put32(14 + 40 + imageSize);
    put32(0);
    put32(14 + 40);
    put32(40);  // BITMAPINFOHEADER
    put32(static_cast<std::uint32_t>(width_));
    put32(static_cast<std::uint32_t>(height_));  // positive: rows stored bottom-up
    put16(1);
    put16(24);
    put32(0);  // BI_RGB
    put32(imageSize);
    put32(2835);  // 72 dpi
    put32(2835);
    put32(0);
    put32(0);
    for (int y = height_ - 1; y >= 0; --y) {
      for (int x = 0; x < width_; ++x) {
        const Rgb pixel = At(x, y);
        file.push_back(pixel.b);
        file.push_back(pixel.g);
        file.push_back(pixel.r);
      }
      file.resize(file.size() + static_cast<size_t>(rowBytes - width_ * 3), 0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
  }

 private:
  template <typename Paint>
  void ForCoverage(const Shape& shape, Paint paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) hits += shape(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
        }
        if (hits > 0) paint(x, y, hits / 16.0);
      }
    }
  }

  int width_, height_;
  std::vector<Rgb> pixels_;
};

// Shapes.

Shape Box(double left, double top, double right, double bottom) {
  return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

Shape Ellipse(Point c, double rx, double ry) {
  return [=](double x, double y) {
    const double dx = (x - c.x) / rx, dy = (y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Shape Circle(Point c, double r) { return Ellipse(c, r, r); }

Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point& a = corners[i];
      const Point& b = corners[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Without(Shape shape, Shape hole) {
  return [=](double x, double y) { return shape(x, y) && !hole(x, y); };
}

Shape Either(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}

double SegmentDistance(Point p, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// A pen of the given width along polylines, with round ends.
Shape Strokes(std::vector<std::vector<Point>> lines, double width) {
  return [lines = std::move(lines), half = width / 2](double x, double y) {
    for (const auto& line : lines) {
      for (size_t i = 1; i < line.size(); ++i) {
        if (SegmentDistance({x, y}, line[i - 1], line[i]) <= half) return true;
      }
    }
    return false;
  };
}

// Points along an elliptic arc; angles in degrees, 0 to the right, growing clockwise on screen.
std::vector<Point> Arc(Point c, double rx, double ry, double from, double to) {
  std::vector<Point> points;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * kPi / 180;
    points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return points;
}

// Letters drawn with a pen in a 4 x 6 box; only those the pictures use.
std::vector<std::vector<Point>> Letter(char letter) {
  switch (letter) {
    case 'A':
      return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 3.9}, {3.2, 3.9}}};
    case 'C':
      return {Arc({2.2, 3}, 2, 3, 40, 320)};
    case 'E':
      return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3.2, 3}}};
    case 'I':
      return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
    case 'N':
      return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O':
      return {Arc({2, 3}, 2, 3, 0, 360)};
    case 'P':
      return {{{0, 6}, {0, 0}, {2.6, 0}}, Arc({2.6, 1.6}, 1.4, 1.6, 270, 450), {{2.6, 3.2}, {0, 3.2}}};
    case 'R':
      return {
          {{0, 6}, {0, 0}, {2.6, 0}}, Arc({2.6, 1.6}, 1.4, 1.6, 270, 450), {{2.6, 3.2}, {0, 3.2}}, {{2, 3.2}, {4, 6}}};
    case 'T':
      return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'L':
      return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M':
      return {{{0, 6}, {0, 0}, {2, 3.6}, {4, 0}, {4, 6}}};
    case 'Q':
      return {Arc({2, 3}, 2, 3, 0, 360), {{2.6, 4.4}, {4.2, 6.3}}};
    case 'S':
      return {Arc({2, 1.55}, 1.95, 1.55, 330, 90), Arc({2, 4.45}, 1.95, 1.55, 270, 510)};
    case 'V':
      return {{{0, 0}, {2, 6}, {4, 0}}};
    default:
      return {};
  }
}

// A word centred on (cx, top), letters scale pixels per unit, 1.5 units apart.
Shape Word(const std::string& word, double cx, double top, double scale, double pen) {
  const double width = (word.size() * 4 + (word.size() - 1) * 1.5) * scale;
  std::vector<std::vector<Point>> lines;
  double left = cx - width / 2;
  for (const char letter : word) {
    for (auto line : Letter(letter)) {
      for (auto& p : line) p = {left + p.x * scale, top + p.y * scale};
      lines.push_back(std::move(line));
    }
    left += 5.5 * scale;
  }
  return Strokes(std::move(lines), pen);
}

// Pictures.

void DrawLaptop(Canvas& canvas, double left, double top, double width, double height, bool awake) {
  const Rgb bezel{52, 56, 64};
  const Rgb silver{196, 201, 209};
  // Lid with its display.
  canvas.Fill(Box(left, top, left + width, top + height), bezel);
  const double inset = 3;
  const Shape display = Box(left + inset, top + inset, left + width - inset, top + height - inset);
  if (awake) {
    canvas.FillGradient(display, {70, 140, 220}, {28, 78, 160}, top + inset, top + height - inset);
    // A window on the desktop.
    const double wx = left + width * 0.22, wy = top + height * 0.25;
    canvas.Fill(Box(wx, wy, wx + width * 0.5, wy + height * 0.42), {235, 240, 248});
    canvas.Fill(Box(wx, wy, wx + width * 0.5, wy + 3), {40, 110, 200});
  } else {
    // Asleep: a dark display with a small moon.
    canvas.FillGradient(display, {24, 30, 48}, {10, 14, 26}, top + inset, top + height - inset);
    const Point moon{left + width / 2, top + height / 2};
    const Shape bite = Circle({moon.x + height * 0.09, moon.y - height * 0.06}, height * 0.17);
    canvas.Fill(Without(Circle(moon, height * 0.2), bite), {250, 214, 90});
  }
  // Base in perspective: wider at the front.
  const double baseTop = top + height, baseBottom = baseTop + height * 0.3;
  const double spread = width * 0.12;
  canvas.FillGradient(
      Polygon(
          {{left, baseTop}, {left + width, baseTop}, {left + width + spread, baseBottom}, {left - spread, baseBottom}}),
      {214, 218, 225}, silver, baseTop, baseBottom);
  // Keyboard and touchpad.
  const double keysTop = baseTop + 1.5, keysBottom = baseTop + (baseBottom - baseTop) * 0.55;
  canvas.Fill(Polygon({{left + 3, keysTop},
                       {left + width - 3, keysTop},
                       {left + width + spread * 0.55 - 3, keysBottom},
                       {left - spread * 0.55 + 3, keysBottom}}),
              {120, 126, 138});
  const double padY = keysBottom + 1;
  canvas.Fill(Box(left + width / 2 - width * 0.1, padY, left + width / 2 + width * 0.1, baseBottom - 1.2),
              {172, 178, 188});
  canvas.Fill(Box(left - spread, baseBottom - 0.8, left + width + spread, baseBottom + 0.6), {120, 124, 132});
}

Canvas Laptops() {
  Canvas canvas(135, 89, {0, 0, 0});
  // Evening sky over a desk.
  canvas.FillGradient(Box(0, 0, 135, 89), {22, 42, 96}, {120, 160, 214}, 0, 64);
  canvas.Fill(Without(Circle({116, 15}, 8), Circle({120, 12}, 7)), {252, 226, 120});
  for (const Point star : {Point{18, 10}, Point{44, 6}, Point{78, 14}, Point{97, 5}, Point{60, 20}}) {
    canvas.Fill(Circle(star, 0.9), {255, 255, 230});
  }
  canvas.FillGradient(Box(0, 64, 135, 89), {176, 132, 92}, {128, 90, 60}, 64, 89);
  canvas.Fill(Box(0, 64, 135, 65.5), {204, 162, 120});
  DrawLaptop(canvas, 14, 26, 52, 34, true);
  DrawLaptop(canvas, 76, 36, 46, 30, false);
  return canvas;
}

struct EmblemColours {
  Rgb ring;
  Rgb disc;
  Rgb word;
  Rgb labelBack;
  Rgb labelText;
};

Canvas Emblem(const std::string& label, const EmblemColours& colours) {
  Canvas canvas(105, 105, {255, 255, 255});
  const Point c{52.5, 52.5};
  canvas.Fill(Without(Box(0, 0, 105, 105), Box(1, 1, 104, 104)), {176, 176, 176});
  canvas.Fill(Circle(c, 49), colours.ring);
  canvas.Fill(Circle(c, 41), {255, 255, 255});
  canvas.Fill(Circle(c, 38.5), colours.disc);
  // Small marks around the ring.
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    canvas.Fill(Circle({c.x + 45 * std::cos(a), c.y + 45 * std::sin(a)}, 1.3), {255, 255, 255});
  }
  canvas.Fill(Word("QLM", c.x, 31, 3.6, 3.8), colours.word);
  canvas.Fill(Box(c.x - 20, 61, c.x + 20, 62.5), colours.word);
  canvas.Fill(Either(Box(c.x - 14, 66, c.x + 14, 84), Box(c.x - 12, 65, c.x + 12, 85)), colours.labelBack);
  canvas.Fill(Word(label, c.x, 69, 2.0, 2.2), colours.labelText);
  return canvas;
}

// The emblem's word in a ring, without a language: for pictures both languages show.
void DrawRingEmblem(Canvas& canvas, Point c, double radius) {
  const double unit = radius / 29;
  canvas.Fill(Circle(c, radius), {252, 204, 48});
  canvas.Fill(Circle(c, 24 * unit), {255, 255, 255});
  canvas.Fill(Word("QLM", c.x, c.y - 8 * unit, 2.4 * unit, 2.6 * unit), {24, 72, 168});
}

// The uninstaller's banner: the emblem's word in a ring, and a row of computers going to sleep.
Canvas UninstallBanner() {
  Canvas canvas(681, 68, {0, 0, 0});
  canvas.FillGradient(Box(0, 0, 681, 68), {18, 40, 92}, {36, 96, 150}, 0, 68);
  DrawRingEmblem(canvas, {40, 34}, 29);
  canvas.Fill(Box(0, 64, 681, 68), {252, 204, 48});
  for (int i = 0; i < 7; ++i) {
    const double left = 130 + i * 76;
    DrawLaptop(canvas, left, 12, 46, 30, i < 2);
  }
  return canvas;
}

// The side column: three scenes of saving energy, from a sleeping computer at night to the sun.
Canvas UninstallSide() {
  Canvas canvas(180, 382, {0, 0, 0});
  // Night: a computer asleep under the moon.
  canvas.FillGradient(Box(0, 0, 180, 126), {14, 22, 52}, {40, 70, 130}, 0, 126);
  canvas.Fill(Without(Circle({146, 26}, 13), Circle({152, 21}, 11)), {252, 226, 120});
  for (const Point star : {Point{20, 14}, Point{62, 30}, Point{104, 10}, Point{38, 48}}) {
    canvas.Fill(Circle(star, 1.1), {255, 255, 230});
  }
  DrawLaptop(canvas, 46, 60, 80, 44, false);
  // A leaf on green: power kept where it is needed.
  canvas.FillGradient(Box(0, 128, 180, 254), {220, 240, 208}, {150, 200, 120}, 128, 254);
  const Shape leaf = [](double x, double y) {
    const double u = (x - 90) / 48, v = (y - 191) / 30;
    return std::abs(u) <= 1 && u * u + v * v * (1 + 0.6 * u) <= 1;
  };
  canvas.Fill(leaf, {40, 140, 60});
  canvas.Fill(Strokes({{{44, 196}, {136, 186}}}, 2.2), {200, 236, 190});
  // Day: the sun over the fields, nothing left switched on.
  canvas.FillGradient(Box(0, 256, 180, 382), {120, 180, 240}, {210, 232, 250}, 256, 340);
  canvas.Fill(Circle({90, 300}, 24), {252, 200, 40});
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    canvas.Fill(
        Strokes({{{90 + 30 * std::cos(a), 300 + 30 * std::sin(a)}, {90 + 38 * std::cos(a), 300 + 38 * std::sin(a)}}},
                2.4),
        {252, 200, 40});
  }
  canvas.FillGradient(Box(0, 344, 180, 382), {120, 180, 80}, {70, 130, 50}, 344, 382);
  canvas.Fill(Box(0, 254, 180, 256), {255, 255, 255});
  canvas.Fill(Box(0, 126, 180, 128), {255, 255, 255});
  return canvas;
}

// 16 x 16 button glyphs: crisp pixels in a dark rim, on a see-through magenta background.
Canvas Glyph(const Shape& shape, Rgb fill, Rgb rim) {
  const Rgb clear{255, 0, 255};
  Canvas coverage(16, 16, {0, 0, 0});
  coverage.Fill(shape, {255, 255, 255});
  Canvas glyph(16, 16, clear);
  auto inside = [&coverage](int x, int y) {
    return x >= 0 && y >= 0 && x < 16 && y < 16 && coverage.At(x, y).r >= 112;
  };
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (!inside(x, y)) continue;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      glyph.Set(x, y, edge ? rim : fill);
    }
  }
  return glyph;
}

Canvas SaveGlyph() { return Glyph(Strokes({{{2.5, 8.5}, {6.3, 12.3}, {13.5, 3.8}}}, 3.6), {40, 190, 60}, {0, 96, 20}); }

Canvas ExitGlyph() {
  const Shape head = Polygon({{1.2, 8}, {7.5, 1.8}, {7.5, 14.2}});
  return Glyph(Either(head, Box(6.5, 5.6, 14.8, 10.4)), {70, 130, 235}, {16, 48, 140});
}

Canvas RestoreGlyph() {
  // A ring going clockwise from the right, round to the top, where the head points on to the right.
  const Point c{7.5, 9.5};
  const Shape ring = [c](double x, double y) {
    const double r = std::hypot(x - c.x, y - c.y);
    const bool gap = x > c.x && y < c.y - 0.5;
    return r >= 3.3 && r <= 6.3 && !gap;
  };
  const Shape head = Polygon({{c.x + 5.0, c.y - 4.8}, {c.x - 0.5, c.y - 9.0}, {c.x - 0.5, c.y - 0.6}});
  return Glyph(Either(ring, head), {245, 160, 30}, {150, 80, 0});
}

// The installation page: a night-blue field with a path of six markers, one beside each step label.
Canvas InstallBackground() {
  Canvas canvas(800, 600, {0, 0, 0});
  canvas.FillGradient(Box(0, 0, 800, 600), {8, 14, 40}, {26, 44, 86}, 0, 600);
  const Point markers[] = {{95, 33}, {423, 73}, {498, 142}, {535, 227}, {543, 308}, {529, 400}};
  for (std::size_t i = 0; i + 1 < std::size(markers); ++i) {
    canvas.Fill(Strokes({{markers[i], markers[i + 1]}}, 2.0), {70, 96, 150});
  }
  for (const Point marker : markers) {
    canvas.Fill(Circle(marker, 11), {230, 190, 40});
    canvas.Fill(Circle(marker, 8), {30, 40, 70});
    canvas.Fill(Circle(marker, 4.5), {250, 226, 110});
  }
  // A sleeping screen in the lower left corner.
  DrawLaptop(canvas, 90, 330, 200, 120, false);
  return canvas;
}

Canvas NextGlyph() {
  const Shape head = Polygon({{14.8, 8}, {8.5, 1.8}, {8.5, 14.2}});
  return Glyph(Either(head, Box(1.2, 5.6, 9.5, 10.4)), {40, 170, 80}, {0, 90, 30});
}

Canvas BackGlyph() {
  const Shape head = Polygon({{1.2, 8}, {7.5, 1.8}, {7.5, 14.2}});
  return Glyph(Either(head, Box(6.5, 5.6, 14.8, 10.4)), {245, 160, 30}, {150, 80, 0});
}

Canvas AboutGlyph() {
  const Shape letter = Either(Circle({8, 3.6}, 1.6), Box(6.6, 6.4, 9.4, 14));
  return Glyph(Without(Circle({8, 8}, 7.6), letter), {70, 130, 235}, {16, 48, 140});
}

// Copies a picture into another with its top-left corner at (left, top).
void Blit(Canvas& target, const Canvas& source, int left, int top) {
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      const int tx = left + x, ty = top + y;
      if (tx >= 0 && ty >= 0 && tx < target.Width() && ty < target.Height()) target.Set(tx, ty, source.At(x, y));
    }
  }
}

const EmblemColours kSpanishEmblem{{200, 28, 40}, {252, 204, 48}, {160, 16, 28}, {64, 64, 64}, {255, 255, 255}};
const EmblemColours kValencianEmblem{{24, 72, 168}, {252, 204, 48}, {16, 48, 120}, {200, 28, 40}, {255, 255, 255}};

// The language buttons: the flag above the emblem and the language's name.
Canvas LanguageButton(bool valencian) {
  Canvas canvas(200, 300, {240, 240, 240});
  const Rgb red{198, 11, 30}, yellow{255, 196, 0};
  const double left = 25, top = 22, width = 150, height = 100;
  if (valencian) {
    // Nine stripes, yellow and red, with the blue band and its crown at the hoist.
    for (int i = 0; i < 9; ++i) {
      canvas.Fill(Box(left, top + height * i / 9, left + width, top + height * (i + 1) / 9), i % 2 ? red : yellow);
    }
    canvas.Fill(Box(left, top, left + width * 0.25, top + height), {0, 56, 168});
    canvas.Fill(Polygon({{left + 8, top + 34},
                         {left + 12, top + 24},
                         {left + 18.75, top + 30},
                         {left + 25.5, top + 24},
                         {left + 29.5, top + 34}}),
                yellow);
    canvas.Fill(Box(left + 8, top + 34, left + 29.5, top + 38), yellow);
  } else {
    canvas.Fill(Box(left, top, left + width, top + height), red);
    canvas.Fill(Box(left, top + height / 4, left + width, top + height * 3 / 4), yellow);
  }
  canvas.Fill(
      Without(Box(left - 1, top - 1, left + width + 1, top + height + 1), Box(left, top, left + width, top + height)),
      {90, 90, 90});
  Blit(canvas, Emblem(valencian ? "VA" : "ES", valencian ? kValencianEmblem : kSpanishEmblem), 47, 140);
  canvas.Fill(Word(valencian ? "VALENCIA" : "ESPANOL", 100, 262, 2.6, 2.6), {30, 30, 30});
  if (!valencian)
    canvas.Fill(Strokes({{{110, 257}, {112.5, 254.5}, {115.5, 257}, {118, 254.5}}}, 1.4), {30, 30, 30});  // the tilde
  if (valencian) canvas.Fill(Strokes({{{148, 253}, {151.5, 257.5}}}, 1.4), {30, 30, 30});  // the grave accent
  return canvas;
}

Canvas NightSky(int width, int height, double darkness) {
  Canvas canvas(width, height, {0, 0, 0});
  const Rgb dayTop{110, 170, 235}, dayBottom{200, 225, 250}, nightTop{12, 20, 52}, nightBottom{60, 84, 150};
  canvas.FillGradient(Box(0, 0, width, height), Mix(dayTop, nightTop, darkness), Mix(dayBottom, nightBottom, darkness),
                      0, height);
  return canvas;
}

Canvas Splash() {
  Canvas canvas = NightSky(462, 172, 1.0);
  canvas.Fill(Without(Circle({420, 34}, 16), Circle({428, 28}, 14)), {252, 226, 120});
  for (const Point star : {Point{40, 20}, Point{120, 12}, Point{200, 30}, Point{260, 16}, Point{350, 40}}) {
    canvas.Fill(Circle(star, 1.2), {255, 255, 230});
  }
  canvas.Fill(Word("NOCTARA", 150, 60, 6, 5), {250, 214, 90});
  canvas.Fill(Word("QLM", 150, 122, 3, 3), {220, 230, 255});
  Blit(canvas, Laptops(), 300, 60);
  return canvas;
}

// Nine steps of an evening: the screen in use, then idle, then asleep, the sky darkening and the
// bar of minutes without anybody filling up.
Canvas Slide(int step) {
  const double t = step / 8.0;
  Canvas canvas = NightSky(462, 172, t);
  canvas.Fill(Word("NOCTARA", 130, 22, 4, 3.6), {250, 214, 90});
  DrawLaptop(canvas, 280, 40, 110, 70, step < 6);
  canvas.Fill(Box(40, 120, 240, 134), {40, 40, 60});
  canvas.Fill(Box(42, 122, 42 + 196 * t, 132), Mix({80, 200, 90}, {230, 80, 60}, t));
  if (step >= 6) canvas.Fill(Without(Circle({420, 30}, 14), Circle({427, 25}, 12)), {252, 226, 120});
  return canvas;
}

Canvas Banner() {
  Canvas canvas(792, 90, {0, 0, 0});
  canvas.FillGradient(Box(0, 0, 792, 90), {16, 48, 120}, {40, 110, 200}, 0, 90);
  canvas.Fill(Box(0, 84, 792, 90), {250, 214, 90});
  // The same banner in both languages: the emblem without a language's label.
  DrawRingEmblem(canvas, {46, 42}, 36);
  canvas.Fill(Word("NOCTARA", 420, 30, 4, 3.6), {250, 214, 90});
  return canvas;
}

Canvas SidePicture() {
  Canvas canvas = NightSky(180, 426, 0.0);
  canvas.FillGradient(Box(0, 213, 180, 426), {12, 20, 52}, {60, 84, 150}, 213, 426);
  DrawLaptop(canvas, 40, 70, 100, 64, true);
  DrawLaptop(canvas, 40, 280, 100, 64, false);
  canvas.Fill(Without(Circle({140, 240}, 12), Circle({146, 235}, 10)), {252, 226, 120});
  return canvas;
}

Canvas RemoveGlyph() {
  return Glyph(Strokes({{{3.5, 3.5}, {12.5, 12.5}}, {{12.5, 3.5}, {3.5, 12.5}}}, 3.4), {225, 50, 40}, {130, 10, 10});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::pair<const char*, Canvas> pictures[] = {
      {"laptops.bmp", Laptops()},
      {"emblem_es.bmp", Emblem("ES", kSpanishEmblem)},
      {"emblem_va.bmp", Emblem("VA", kValencianEmblem)},
      {"glyph_save.bmp", SaveGlyph()},
      {"glyph_exit.bmp", ExitGlyph()},
      {"glyph_restore.bmp", RestoreGlyph()},
      {"install_background.bmp", InstallBackground()},
      {"glyph_back.bmp", BackGlyph()},
      {"glyph_next.bmp", NextGlyph()},
      {"glyph_about.bmp", AboutGlyph()},
      {"splash.bmp", Splash()},
      {"lang_es.bmp", LanguageButton(false)},
      {"lang_va.bmp", LanguageButton(true)},
      {"banner.bmp", Banner()},
      {"side.bmp", SidePicture()},
      {"slide01.bmp", Slide(0)},
      {"slide02.bmp", Slide(1)},
      {"slide03.bmp", Slide(2)},
      {"slide04.bmp", Slide(3)},
      {"slide05.bmp", Slide(4)},
      {"slide06.bmp", Slide(5)},
      {"slide07.bmp", Slide(6)},
      {"slide08.bmp", Slide(7)},
      {"slide09.bmp", Slide(8)},
      {"glyph_remove.bmp", RemoveGlyph()},
      {"uninstall_banner.bmp", UninstallBanner()},
      {"uninstall_side.bmp", UninstallSide()},
  };
  for (const auto& [name, canvas] : pictures) {
    if (!canvas.Save(folder + "/" + name)) {
      std::fprintf(stderr, "artgen: cannot write %s/%s\n", folder.c_str(), name);
      return 1;
    }
  }
  return 0;
}
