#include "chartpaint/chart_painter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>

#include "mash/mash_schedule.h"
#include "mash/mash_scheme.h"
#include "platform/jpeg_writer.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

namespace {

// Beyond this the raster engine's integer arithmetic is not to be trusted;
// such lines are cut to the picture's neighbourhood first.
constexpr double kSafeCoordinate = 16384;
constexpr double kMargin = 16;  // wider than any pen, so cut ends stay outside the picture

QColor ToQColor(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Liang-Barsky: the part of the segment inside the rectangle, or nothing.
std::optional<QLineF> ClipToPicture(const ChartLine& l) {
  const double x0 = static_cast<double>(l.x1), y0 = static_cast<double>(l.y1);
  const double dx = static_cast<double>(l.x2) - x0, dy = static_cast<double>(l.y2) - y0;
  const double left = -kMargin, top = -kMargin, right = kChartWidth + kMargin, bottom = kChartHeight + kMargin;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
}

bool Fits(ChartCoord v) { return std::abs(static_cast<double>(v)) <= kSafeCoordinate; }

void DrawLine(QPainter& p, const ChartLine& l) {
  QPen pen(ToQColor(l.colour));
  pen.setWidth(l.width);
  // The old toolkit's thin lines leave out their last pixel (as a flat cap
  // does); its wide pens have round ends and joins.
  if (l.width <= 1) {
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  p.setPen(pen);
  if (Fits(l.x1) && Fits(l.y1) && Fits(l.x2) && Fits(l.y2)) {
    p.drawLine(QPoint(static_cast<int>(l.x1), static_cast<int>(l.y1)),
               QPoint(static_cast<int>(l.x2), static_cast<int>(l.y2)));
  } else if (std::optional<QLineF> cut = ClipToPicture(l)) {
    p.drawLine(*cut);
  }
}

void DrawText(QPainter& p, const ChartText& t) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(ChartFontPixelSize(t.size));
  p.setFont(font);
  QFontMetrics metrics = p.fontMetrics();
  QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
  ChartCoord width = metrics.horizontalAdvance(text);
  ChartCoord height = metrics.height();
  if (t.x >= kChartWidth || t.y >= kChartHeight || t.x + width <= 0 || t.y + height <= 0) return;
  // Within these bounds x and y fit an int: x >= -width, y >= -height.
  QRect box(static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(width), static_cast<int>(height));
  p.fillRect(box, Qt::white);  // opaque: a label covers the lines under it
  p.setPen(Qt::black);
  p.drawText(box.left(), box.top() + metrics.ascent(), text);
}

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) throw UserError(std::string("Не удалось записать изображение ") + format);
  return bytes;
}

}  // namespace

int ChartFontPixelSize(int size) { return (size * 96 + 36) / 72; }

QImage PaintMashChart(const std::vector<ChartPrimitive>& chart) {
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const ChartPrimitive& primitive : chart) {
    if (const auto* line = std::get_if<ChartLine>(&primitive))
      DrawLine(p, *line);
    else
      DrawText(p, std::get<ChartText>(primitive));
  }
  p.end();
  return image;
}

std::string PaintedChartPicture::Jpeg(const std::vector<ChartPrimitive>& chart) {
  QImage rgb = PaintMashChart(chart).convertToFormat(QImage::Format_RGB888);
  // Rows are padded to four bytes: the stride is bytesPerLine, not width * 3.
  return EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine());
}

OffscreenGui::OffscreenGui() {
  if (QCoreApplication::instance()) return;
  static int argc = 3;
  static char name[] = "zymarta", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  app_ = std::make_unique<QGuiApplication>(argc, argv);
}

OffscreenGui::~OffscreenGui() = default;

void SaveMashChartPng(const std::vector<ChartPrimitive>& chart, const std::filesystem::path& path) {
  QByteArray png = Encode(PaintMashChart(chart), "PNG");
  WriteFileAtomically(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
}

void SaveDefaultSchemeChartPng(const std::filesystem::path& path) {
  SchemeDocument schemes(SchemeDocument::kFileName);
  schemes.LoadBytes(DefaultSchemeBytes(), SchemeDocument::kFileName);
  MashSchedule schedule;
  for (const MashStep& s : schemes.Steps(1)) schedule.AppendRest(s.temperature, s.time);
  schedule.Draw();
  SaveMashChartPng(schedule.chart, path);
}

}  // namespace zy
