// Every output beside the screen holds what the screen draws: the value table lists every
// sample with a value, and the pen-plotter text strokes every part of the curve the screen
// shows, whatever the view. Views and curves are generated; the expected pixels come from
// the samples' own geometry, computed here.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "model/globals.h"
#include "model/samples.h"
#include "plotter/plot_text.h"
#include "shell/value_table.h"
#include "views/plot_window_fixture.h"

namespace {

struct Point {
    Extended x, y;
};

// The view of one generated case, as the user set it.
struct View {
    TGridtype grid;
    Extended xmin, xmax, ymin, ymax;
    std::string what;
};

// The samples of one generated case: a value or none at each.
struct Curve {
    std::vector<Point> samples;
    std::vector<bool> valued;
};

class SampleOutputsTest : public PlotWindowFixture {
protected:
    void TearDown() override {
        TableLines.Clear();
        HpglText.clear();
        PlotWindowFixture::TearDown();
    }

    // Where the point lies on the image, in the view's own reading of its axes.
    static Point Pixel(const View& v, Point p) {
        const bool logX = HasLogX(v.grid), logY = HasLogY(v.grid);
        const Extended fx = logX ? std::log10(p.x / v.xmin) / std::log10(v.xmax / v.xmin)
                                 : (p.x - v.xmin) / (v.xmax - v.xmin);
        const Extended fy = logY ? std::log10(v.ymax / p.y) / std::log10(v.ymax / v.ymin)
                                 : (v.ymax - p.y) / (v.ymax - v.ymin);
        return {10 + fx * 200, 10 + fy * 200};
    }

    static bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

    // The part of the segment inside the rectangle lo..hi on both axes, as t from..to.
    static bool Inside(Point a, Point b, Extended lo, Extended hi, Extended& from, Extended& to) {
        from = 0, to = 1;
        const Extended d[2] = {b.x - a.x, b.y - a.y};
        const Extended s[2] = {a.x, a.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (d[axis] == 0) {
                if (s[axis] < lo || s[axis] > hi) return false;
                continue;
            }
            Extended t1 = (lo - s[axis]) / d[axis], t2 = (hi - s[axis]) / d[axis];
            if (t1 > t2) std::swap(t1, t2);
            from = std::max(from, t1);
            to = std::min(to, t2);
        }
        return from <= to;
    }

    // The segments of the curve between neighbouring samples with values, cut to the square
    // lo..hi on both axes.
    static std::vector<std::pair<Point, Point>> Segments(const View& v, const Curve& c, Extended lo,
                                                         Extended hi) {
        std::vector<std::pair<Point, Point>> segments;
        for (std::size_t i = 1; i < c.samples.size(); ++i) {
            if (!c.valued[i - 1] || !c.valued[i]) continue;
            const Point a = Pixel(v, c.samples[i - 1]), b = Pixel(v, c.samples[i]);
            if (!Finite(a) || !Finite(b)) continue;
            // Each end of the cut from the nearer sample, whose rounding is the smaller.
            Extended from, to, back, forth;
            if (!Inside(a, b, lo, hi, from, to) || !Inside(b, a, lo, hi, back, forth)) continue;
            const auto along = [](Point p, Point q, Extended t) {
                return Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            };
            segments.push_back({from <= 0.5L ? along(a, b, from) : along(b, a, forth),
                                to >= 0.5L ? along(b, a, back) : along(a, b, to)});
        }
        return segments;
    }

    static bool Near(const QImage& image, Point p, QRgb ink) {
        const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (image.valid(x, y) && image.pixel(x, y) == ink) return true;
        return false;
    }

    static Extended Distance(Point p, const std::pair<Point, Point>& s) {
        const Extended dx = s.second.x - s.first.x, dy = s.second.y - s.first.y;
        const Extended length = dx * dx + dy * dy;
        Extended t = length > 0 ? ((p.x - s.first.x) * dx + (p.y - s.first.y) * dy) / length : 0;
        t = std::clamp<Extended>(t, 0, 1);
        return std::hypot(p.x - (s.first.x + t * dx), p.y - (s.first.y + t * dy));
    }

    // Every part of every segment has ink within two pixels, and every ink pixel inside the
    // frame lies within three pixels of a segment or a sample.
    static void ExpectShows(const QImage& image, QRgb ink, const View& v, const Curve& c,
                            const std::string& output) {
        // A pixel and a half along the frame's edges is left out: truncating a sample to its
        // pixel moves a steep segment's crossing of an edge by as much, and paper is cut there.
        const auto segments = Segments(v, c, 11.5L, 208.5L);
        for (const auto& [a, b] : segments) {
            const int steps = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 2)) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Point p{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
                if (!Near(image, p, ink)) {
                    ADD_FAILURE() << output << " misses the curve at pixel (" << double(p.x) << ", "
                                  << double(p.y) << ")";
                    return;
                }
            }
        }
        const auto whole = Segments(v, c, -1e6L, 1e6L);
        for (int y = 12; y < 208; ++y)
            for (int x = 12; x < 208; ++x) {
                if (image.pixel(x, y) != ink) continue;
                const Point p{Extended(x), Extended(y)};
                bool near = false;
                for (const auto& s : whole) near = near || Distance(p, s) <= 3;
                for (std::size_t i = 0; i < c.samples.size() && !near; ++i)
                    near = c.valued[i] &&
                           std::hypot(Pixel(v, c.samples[i]).x - x, Pixel(v, c.samples[i]).y - y) <= 3;
                if (!near) {
                    ADD_FAILURE() << output << " draws pixel (" << x << ", " << y << ") off the curve";
                    return;
                }
            }
    }

    // The pen strokes of the plotter text, drawn black on white.
    static QImage Strokes(const std::string& hpgl) {
        QImage image(230, 230, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        static const QRegularExpression stroke("PU;PA(-?\\d+),(-?\\d+);PD((?:,-?\\d+,-?\\d+)*);");
        for (auto m = stroke.globalMatch(QString::fromStdString(hpgl)); m.hasNext();) {
            const auto match = m.next();
            QPoint last(match.captured(1).toInt(), match.captured(2).toInt());
            const QStringList numbers = match.captured(3).split(',', Qt::SkipEmptyParts);
            for (int k = 0; k + 1 < numbers.size(); k += 2) {
                const QPoint next(numbers[k].toInt(), numbers[k + 1].toInt());
                painter.drawLine(last, next);
                painter.drawPoint(next);
                last = next;
            }
        }
        return image;
    }

    std::mt19937_64 random;
    Extended Uniform(Extended lo, Extended hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(random);
    }
    Extended LogUniform(Extended lo, Extended hi) { return std::pow(10.0L, Uniform(lo, hi)); }

    View RandomView() {
        static const TGridtype grids[] = {gtlinlin, gtlinlin, gtloglin, gtdblin, gtlinlog, gtloglog};
        View v{grids[random() % std::size(grids)], 0, 0, 0, 0, ""};
        if (HasLogX(v.grid)) {
            v.xmin = LogUniform(-3, 1);
            v.xmax = v.xmin * LogUniform(0.5, 4);
        } else {
            v.xmin = Uniform(-10, 5);
            v.xmax = v.xmin + LogUniform(-1, 1.5);
        }
        if (HasLogY(v.grid)) {
            v.ymin = LogUniform(-3, 1);
            v.ymax = v.ymin * LogUniform(0.5, 4);
            v.what = "logarithmic";
            return v;
        }
        switch (random() % 4) {
            case 0:
                v.ymin = -LogUniform(-1, 2), v.ymax = LogUniform(-1, 2), v.what = "normal";
                break;
            case 1:
                v.ymin = -1e-9L, v.ymax = 1e-9L, v.what = "+-1E-9";
                break;
            case 2:
                v.ymin = -1e-11L * Uniform(0.5, 1.5), v.ymax = 1e-11L * Uniform(0.5, 1.5),
                v.what = "straddling 1E-11";
                break;
            default:
                v.ymin = 2 - 1e-12L, v.ymax = 2 + 1e-12L, v.what = "2 +- 1E-12";
        }
        return v;
    }

    // Samples across a little more than the view's x range: a line through two points of the
    // view, steep or not, or an exponential that leaves the view far behind; a few have no value.
    Curve RandomCurve(const View& v, int count) {
        Curve c;
        const bool logX = HasLogX(v.grid);
        const Extended lo = logX ? std::log10(v.xmin) - 0.3L : v.xmin - (v.xmax - v.xmin) * 0.2L;
        const Extended hi = logX ? std::log10(v.xmax) + 0.3L : v.xmax + (v.xmax - v.xmin) * 0.2L;
        const Extended x1 = Uniform(v.xmin, v.xmax), x2 = Uniform(v.xmin, v.xmax);
        const Extended y1 = Uniform(v.ymin, v.ymax), y2 = Uniform(v.ymin, v.ymax);
        const Extended steep = LogUniform(0, 14) * (random() % 2 ? 1 : -1);
        const int shape = static_cast<int>(random() % 3);
        for (int k = 0; k < count; ++k) {
            const Extended u = lo + (hi - lo) * k / std::max(count - 1, 1);
            const Extended x = logX ? std::pow(10.0L, u) : u;
            Extended y;
            if (shape == 0)
                y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
            else if (shape == 1)
                y = y1 + (v.ymax - v.ymin) * steep * (x - x1) / (v.xmax - v.xmin);
            else
                y = y1 + (v.ymax - v.ymin) * std::exp(Uniform(5, 60) * (x - x1) / (v.xmax - v.xmin));
            c.samples.push_back({x, y});
            c.valued.push_back(std::isfinite(y) && random() % 20 != 0);
        }
        return c;
    }
};

// CW_OUTPUTS_SEED and CW_OUTPUTS_ROUNDS ask for other and more views.
TEST_F(SampleOutputsTest, TableAndPlotterHoldWhatTheScreenDrawsOnGeneratedViews) {
    const auto number = [](const char* name, std::uint64_t otherwise) {
        const char* text = std::getenv(name);
        return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
    };
    const std::uint64_t seed = number("CW_OUTPUTS_SEED", 1);
    const std::uint64_t rounds = number("CW_OUTPUTS_ROUNDS", 120);
    for (std::uint64_t round = 0; round < rounds; ++round) {
        random.seed(seed + round);
        const View v = RandomView();
        const Curve c = RandomCurve(v, 2 + static_cast<int>(random() % 250));
        SCOPED_TRACE("seed " + std::to_string(seed + round) + ", " + v.what + " view, grid " +
                     std::to_string(v.grid) + ", " + std::to_string(c.samples.size()) + " samples");
        SetGrid(v.grid);
        SetRanges(v.xmin, v.xmax, v.ymin, v.ymax);
        PointList list(fty, static_cast<int>(c.samples.size()));
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            TFeldfty& p = list[static_cast<int>(i)];
            p.x = c.samples[i].x, p.y = c.samples[i].y, p.Point_valid = c.valued[i];
        }
        form->MapToPixels(list);
        ASSERT_TRUE(form->ymin == v.ymin && form->ymax == v.ymax)
            << "the view's y range became " << double(form->ymin) << " .. " << double(form->ymax);

        TableLines.Clear();
        WriteValueTable(list);
        EXPECT_EQ(TableLines.Count() - 8, std::count(c.valued.begin(), c.valued.end(), true)) << "table rows";

        form->WipeImages();
        platform::Canvas& canvas = form->Image1->Canvas();
        canvas.Pen.Color = platform::clRed;
        canvas.Pen.Width = 1;
        canvas.Pen.Style = platform::psSolid;
        form->verbinden(list, canvas);
        ExpectShows(form->Image1->Picture(), QColor(Qt::red).rgb(), v, c, "the screen");

        HpglText.clear();
        AppendCurveHPGL(list, *form);
        ExpectShows(Strokes(HpglText), QColor(Qt::black).rgb(), v, c, "the plotter text");
        if (HasFailure()) return;
    }
}

}  // namespace
