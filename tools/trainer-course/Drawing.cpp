/*
 * Reads a picture description line by line and records it as drawing calls on a metafile writer.
 * The parser dispatches on the first word of a line, checks the arguments and either draws at once
 * or changes the pen, brush, font or text settings that later lines use, so the order of lines
 * matters. A faulty line is noted with its number and parsing goes on, which lets one run report
 * the faults of many lines. The file is saved only after the whole description has passed without
 * a message. Descriptions have y growing downward and the metafile upward, so y is negated just
 * before a call to the writer.
 */
#include "Drawing.h"

#include "platform/devtools/MetafileWriter.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The media panel: 345 × 320 pixels at 38 pixels per centimetre, about 9 × 8.4 cm.
constexpr int kWidth = 850;
constexpr int kHeight = 780;
// An inch is 25.4 mm, hence 254 units of 0.1 mm. It has to agree with the mapping mode below,
// which uses the same unit.
constexpr int kUnitsPerInch = 254; // 0.1 mm
// The Windows mapping mode MM_LOMETRIC: a unit is 0.1 mm and y grows upward, the reason for the
// negated y values in the parser.
constexpr int kLoMetric = 2;
// The Windows background mode TRANSPARENT: the gaps in dashed lines, hatches and text let what was
// drawn before show through.
constexpr int kTransparent = 1;
// Coordinates may reach a little beyond the picture (shapes cut by its edge), but not arbitrarily far.
constexpr int kCoordinateLimit = 10000;

// This text repeats the commands and argument orders that DrawingParser accepts, so a change to
// the parser needs one here as well.
const char* const kHelp = R"(Draws the picture description DRAWING as a placeable metafile OUT.

The picture is 850 x 780 units of 0.1 mm (8.5 x 7.8 cm, the media panel's size), with the
origin at the top left and y growing downward. One command per line; '#' starts a comment line.
Colours are #rrggbb or names such as red, navy, saddlebrown.

  background COLOUR                  fill the whole picture
  pen WIDTH COLOUR [solid|dash|dot]  outline of the shapes that follow
  pen none                           no outline
  brush COLOUR                       fill of the shapes that follow
  brush hatch COLOUR horizontal|vertical|fdiagonal|bdiagonal|cross|diagcross
  brush none                         no fill
  font HEIGHT [bold] [italic] FACE   font of the texts that follow (FACE may hold spaces)
  textcolour COLOUR
  align left|center|right top|baseline|bottom
  rect L T R B        roundrect L T R B W H        ellipse L T R B        circle X Y RADIUS
  line X1 Y1 X2 Y2 [X3 Y3 ...]       polygon X1 Y1 X2 Y2 X3 Y3 [...]
  arc|pie|chord L T R B XSTART YSTART XEND YEND
                                     counterclockwise as seen, from the radial through
                                     (XSTART, YSTART) to the one through (XEND, YEND); kept in
                                     the metafile as lines and polygons
  text X Y TEXT                      TEXT is the rest of the line
)";

struct Problem {
    int line;
    QString message;
};

// The values are the Windows pen styles PS_SOLID, PS_DASH and PS_DOT. An unknown name gives -1,
// which pen() reports as a fault.
int penStyle(const QString& name) {
    static const QHash<QString, int> styles{
        {QStringLiteral("solid"), 0}, {QStringLiteral("dash"), 1}, {QStringLiteral("dot"), 2}};
    return styles.value(name, -1);
}

// The values are the Windows hatch styles, HS_HORIZONTAL (0) to HS_DIAGCROSS (5). Since 0 is a
// real hatch, an unknown name gives -1.
int hatchStyle(const QString& name) {
    static const QHash<QString, int> hatches{{QStringLiteral("horizontal"), 0}, {QStringLiteral("vertical"), 1},
                                             {QStringLiteral("fdiagonal"), 2},  {QStringLiteral("bdiagonal"), 3},
                                             {QStringLiteral("cross"), 4},      {QStringLiteral("diagcross"), 5}};
    return hatches.value(name, -1);
}

// The points of the elliptic arc in box from the radial through start to the radial through end, counterclockwise
// as seen in the picture (y downward); the whole ellipse when both radials meet. Arcs, pies and chords are drawn as
// polylines and polygons through these points: metafile players disagree on the direction of arc records once the
// mapping turns y upward, but they all draw polygons alike.
QList<QPoint> arcPoints(const QRect& box, QPoint start, QPoint end) {
    // The edges are used instead of width() and height(), which QRect counts as one more than the
    // distance between the edges.
    const double cx = (box.left() + box.right()) / 2.0;
    const double cy = (box.top() + box.bottom()) / 2.0;
    // A radius of at least 1 keeps the divisions below defined when the box has no width or
    // height.
    const double rx = std::max(1.0, std::abs(box.right() - box.left()) / 2.0);
    const double ry = std::max(1.0, std::abs(box.bottom() - box.top()) / 2.0);
    // Angles with y upward, so that growing angles run counterclockwise as seen.
    const double from = std::atan2((cy - start.y()) / ry, (start.x() - cx) / rx);
    double to = std::atan2((cy - end.y()) / ry, (end.x() - cx) / rx);
    // The end angle must lie after the start angle for the arc to run counterclockwise. Equal
    // angles gain a full turn here, which is how the whole ellipse comes about.
    while (to <= from)
        to += 2 * std::numbers::pi;
    // A full turn gets 96 steps and a short arc at least 4. In the box 0 0 100 100, from (100, 50)
    // to (50, 0), the angles are 0 and a quarter turn: 24 steps, thus 25 points with both ends
    // included.
    const int steps = std::max(4, int(std::ceil((to - from) / (2 * std::numbers::pi) * 96)));
    QList<QPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        points.append(QPoint(int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a)))));
    }
    return points;
}

// Holds the drawing state between lines. The writer is only referenced and must outlive the
// parser; the caller feeds the lines in order and reads problems afterwards.
class DrawingParser {
public:
    explicit DrawingParser(platform::MetafileWriter& writer)
        : m_writer(writer) {}

    void line(int number, const QString& text) {
        m_line = number;
        // Trimming also removes the carriage return that is left when a file with Windows line
        // ends is split at newlines.
        QString rest = text.trimmed();
        if (rest.isEmpty() || rest.startsWith(QLatin1Char('#')))
            return;
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        const QString command = rest.left(space < 0 ? rest.size() : space);
        rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // text gets the unsplit rest of the line, because the word list has lost the spacing
        // inside the text.
        if (command == QLatin1String("text")) {
            textCommand(rest);
        } else if (command == QLatin1String("font")) {
            font(words);
        } else if (command == QLatin1String("background")) {
            background(words);
        } else if (command == QLatin1String("pen")) {
            pen(words);
        } else if (command == QLatin1String("brush")) {
            brush(words);
        } else if (command == QLatin1String("textcolour")) {
            // colour() reports a bad name itself, so the second branch speaks up only for a wrong
            // word count and no fault is listed twice.
            QColor c;
            if (words.size() == 1 && colour(words.at(0), &c))
                m_writer.setTextColor(c);
            else if (words.size() != 1)
                fault(QStringLiteral("textcolour takes one colour"));
        } else if (command == QLatin1String("align")) {
            align(words);
        } else {
            shape(command, words);
        }
    }

    QList<Problem> problems;

private:
    // Only records the message. Callers must return or skip the drawing call themselves.
    void fault(const QString& message) { problems.append(Problem{m_line, message}); }

    bool colour(const QString& text, QColor* c) {
        if (!QColor::isValidColorName(text)) {
            fault(QStringLiteral("\"%1\" is not a colour (#rrggbb or a colour name)").arg(text));
            return false;
        }
        *c = QColor::fromString(text);
        return true;
    }

    // Converts the words from the given index on and stops with a message at the first bad one.
    // The limits themselves are allowed. After a failure out may hold the numbers read before it,
    // so callers use it only when the result is true.
    bool numbers(const QStringList& words, qsizetype from, QList<int>* out) {
        for (qsizetype i = from; i < words.size(); ++i) {
            bool ok = false;
            const int n = words.at(i).toInt(&ok);
            if (!ok || n < -kCoordinateLimit || n > kCoordinateLimit) {
                fault(QStringLiteral("\"%1\" is not a number from %2 to %3")
                          .arg(words.at(i))
                          .arg(-kCoordinateLimit)
                          .arg(kCoordinateLimit));
                return false;
            }
            out->append(n);
        }
        return true;
    }

    // Replaces the selected object of one kind: the new one is selected before the old one is deleted.
    void replace(int* current, int created) {
        // GDI cannot delete an object while it is selected, so the order matters. A negative value
        // means that nothing of this kind has been set yet and there is nothing to delete.
        m_writer.selectObject(created);
        if (*current >= 0)
            m_writer.deleteObject(*current);
        *current = created;
    }

    void background(const QStringList& words) {
        QColor c;
        if (words.size() != 1) {
            fault(QStringLiteral("background takes one colour"));
            return;
        }
        if (!colour(words.at(0), &c))
            return;
        // Pen style 5 is PS_NULL, so the filled rectangle gets no outline.
        const int pen = m_writer.createPen(5, 0, c);
        const int brush = m_writer.createBrush(c);
        m_writer.selectObject(pen);
        m_writer.selectObject(brush);
        m_writer.rectangle(0, 0, kWidth, -kHeight);
        // The shapes that follow keep their own pen and brush.
        if (m_pen >= 0)
            m_writer.selectObject(m_pen);
        if (m_brush >= 0)
            m_writer.selectObject(m_brush);
        // With no earlier pen to go back to, the new one stays selected and must not be deleted;
        // it becomes the current pen, and likewise the brush. After a background in the first
        // line, shapes therefore have no outline and the background colour as fill until pen and
        // brush lines change that.
        if (m_pen < 0)
            m_pen = pen;
        else
            m_writer.deleteObject(pen);
        if (m_brush < 0)
            m_brush = brush;
        else
            m_writer.deleteObject(brush);
    }

    void pen(const QStringList& words) {
        if (words.size() == 1 && words.at(0) == QLatin1String("none")) {
            // No outline is a pen of its own (PS_NULL), so replace() treats it like the others;
            // its colour does not matter.
            replace(&m_pen, m_writer.createPen(5, 0, Qt::black));
            return;
        }
        if (words.size() < 2 || words.size() > 3) {
            fault(QStringLiteral("pen takes a width, a colour and an optional style, or none"));
            return;
        }
        QList<int> width;
        QColor c;
        // The checks run from left to right and stop at the first failure, so a line with both a
        // bad width and a bad colour reports just the width.
        if (!numbers(words.first(1), 0, &width) || !colour(words.at(1), &c))
            return;
        const int style = words.size() == 3 ? penStyle(words.at(2)) : 0;
        if (style < 0 || width.at(0) < 0) {
            fault(QStringLiteral("the pen style is solid, dash or dot and its width at least 0"));
            return;
        }
        replace(&m_pen, m_writer.createPen(style, width.at(0), c));
    }

    void brush(const QStringList& words) {
        QColor c;
        if (words.size() == 1 && words.at(0) == QLatin1String("none")) {
            // Style 1 is BS_NULL, a brush that paints nothing; the black is never seen. Style 2
            // below is BS_HATCHED, so "brush hatch red cross" ends in createBrush(red, 2, 4).
            replace(&m_brush, m_writer.createBrush(Qt::black, 1));
        } else if (words.size() == 1) {
            if (colour(words.at(0), &c))
                replace(&m_brush, m_writer.createBrush(c));
        } else if (words.size() == 3 && words.at(0) == QLatin1String("hatch")) {
            const int hatch = hatchStyle(words.at(2));
            if (hatch < 0)
                fault(QStringLiteral("\"%1\" is not a hatch").arg(words.at(2)));
            else if (colour(words.at(1), &c))
                replace(&m_brush, m_writer.createBrush(c, 2, hatch));
        } else {
            fault(QStringLiteral("brush takes a colour, hatch COLOUR HATCH, or none"));
        }
    }

    void font(const QStringList& words) {
        QList<int> height;
        if (words.size() < 2 || !numbers(words.first(1), 0, &height)) {
            // numbers() has already reported a bad height, so only the missing words need a
            // message here.
            if (words.size() < 2)
                fault(QStringLiteral("font takes a height and a face"));
            return;
        }
        int weight = 400;
        bool italic = false;
        // Style words are taken up to the first word that is neither bold nor italic; the rest is
        // the face. "font 60 bold Times New Roman" gives height 60, weight 700 and the face "Times
        // New Roman".
        qsizetype i = 1;
        for (; i < words.size(); ++i) {
            if (words.at(i) == QLatin1String("bold"))
                weight = 700;
            else if (words.at(i) == QLatin1String("italic"))
                italic = true;
            else
                break;
        }
        const QString face = words.mid(i).join(QLatin1Char(' '));
        // A Windows font record has 32 bytes for the face name including the closing zero. The
        // UTF-8 size is measured, so a letter outside ASCII counts for more than one byte.
        if (face.isEmpty() || face.toUtf8().size() > 31) {
            fault(QStringLiteral("the font face must be given and hold at most 31 bytes"));
            return;
        }
        replace(&m_font, m_writer.createFont(height.at(0), face, weight, italic));
    }

    void align(const QStringList& words) {
        // These are the Windows text alignment flags. The horizontal values use the bits 2 and 4
        // and the vertical ones 8 and 16, so they can be joined with a bitwise or: center baseline
        // is 6 | 24 = 30.
        static const QHash<QString, int> horizontal{
            {QStringLiteral("left"), 0}, {QStringLiteral("center"), 6}, {QStringLiteral("right"), 2}};
        static const QHash<QString, int> vertical{
            {QStringLiteral("top"), 0}, {QStringLiteral("baseline"), 24}, {QStringLiteral("bottom"), 8}};
        if (words.size() != 2 || !horizontal.contains(words.at(0)) || !vertical.contains(words.at(1))) {
            fault(QStringLiteral("align takes left, center or right and top, baseline or bottom"));
            return;
        }
        m_writer.setTextAlign(horizontal.value(words.at(0)) | vertical.value(words.at(1)));
    }

    void textCommand(const QString& rest) {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<int> at;
        if (words.size() < 3) {
            fault(QStringLiteral("text takes a position and a text"));
            return;
        }
        if (!numbers(words.first(2), 0, &at))
            return;
        // The text is the rest of the line after the two numbers, spaces inside it kept.
        qsizetype pos = 0;
        // Each search starts behind the previous number, so equal numbers are not confused. For
        // "10 10 Page 10" the position moves to 2, then to 5, and "Page 10" remains.
        for (int k = 0; k < 2; ++k) {
            pos = rest.indexOf(words.at(k), pos) + words.at(k).size();
        }
        const QString text = rest.mid(pos).trimmed();
        if (text.toUtf8().size() > 1000) {
            fault(QStringLiteral("a text holds at most 1000 bytes"));
            return;
        }
        m_writer.textOut(at.at(0), -at.at(1), text);
    }

    void shape(const QString& command, const QStringList& words) {
        static const QStringList shapes{
            QStringLiteral("rect"),   QStringLiteral("roundrect"), QStringLiteral("ellipse"),
            QStringLiteral("circle"), QStringLiteral("line"),      QStringLiteral("polygon"),
            QStringLiteral("arc"),    QStringLiteral("pie"),       QStringLiteral("chord")};
        // The name is checked before the numbers, so that a mistyped command is reported as
        // unknown and not as a bad number.
        if (!shapes.contains(command)) {
            fault(QStringLiteral("unknown command \"%1\"").arg(command));
            return;
        }
        QList<int> n;
        if (!numbers(words, 0, &n))
            return;
        // Requires the exact count, and must pass before n is indexed, as a shorter list would be
        // read past its end.
        auto need = [&](qsizetype count) {
            if (n.size() == count)
                return true;
            fault(QStringLiteral("%1 takes %2 numbers, not %3").arg(command).arg(count).arg(n.size()));
            return false;
        };
        // Pairs the numbers up as points with y already turned upward. An odd last number is left
        // out here; the line and polygon branch rejects such a list by its count.
        QList<QPoint> points;
        for (qsizetype i = 0; i + 1 < n.size(); i += 2)
            points.append(QPoint(n.at(i), -n.at(i + 1)));
        if (command == QLatin1String("rect")) {
            if (need(4))
                m_writer.rectangle(n[0], -n[1], n[2], -n[3]);
        } else if (command == QLatin1String("roundrect")) {
            if (need(6))
                m_writer.roundRect(n[0], -n[1], n[2], -n[3], n[4], n[5]);
        } else if (command == QLatin1String("ellipse")) {
            if (need(4))
                m_writer.ellipse(n[0], -n[1], n[2], -n[3]);
        } else if (command == QLatin1String("circle")) {
            // The circle becomes the ellipse in its bounding box: "circle 100 200 50" gives left
            // 50, top -150, right 150, bottom -250.
            if (need(3))
                m_writer.ellipse(n[0] - n[2], -(n[1] - n[2]), n[0] + n[2], -(n[1] + n[2]));
        } else if (command == QLatin1String("line") || command == QLatin1String("polygon")) {
            const bool polygon = command == QLatin1String("polygon");
            if (n.size() % 2 != 0 || points.size() < (polygon ? 3 : 2) || points.size() > 1000) {
                fault(
                    QStringLiteral("%1 takes %2 to 1000 points (pairs of numbers)").arg(command).arg(polygon ? 3 : 2));
                return;
            }
            if (polygon)
                m_writer.polygon(points);
            else
                m_writer.polyline(points);
        } else if (command == QLatin1String("arc") || command == QLatin1String("pie") ||
                   command == QLatin1String("chord")) {
            if (!need(8))
                return;
            // The arc is worked out in the y-down coordinates of the description, because
            // arcPoints() expects those; y is turned only afterwards, for the finished points.
            QList<QPoint> curve =
                arcPoints(QRect(QPoint(n[0], n[1]), QPoint(n[2], n[3])), QPoint(n[4], n[5]), QPoint(n[6], n[7]));
            // With the centre as first point, closing the polygon draws both straight sides of the
            // pie. A chord has no such point and closes straight from the end of the arc to its
            // start.
            if (command == QLatin1String("pie"))
                curve.prepend(QRect(QPoint(n[0], n[1]), QPoint(n[2], n[3])).center());
            for (QPoint& p : curve)
                p.setY(-p.y());
            if (command == QLatin1String("arc"))
                m_writer.polyline(curve);
            else
                m_writer.polygon(curve);
        }
    }

    platform::MetafileWriter& m_writer;
    // Number of the line being parsed, which fault() attaches to its messages.
    int m_line = 0;
    // Writer handles of the pen, brush and font now selected, or -1 until a line sets one.
    int m_pen = -1;
    int m_brush = -1;
    int m_font = -1;
};

} // namespace

QString drawingHelp() {
    return QString::fromUtf8(kHelp);
}

// The errors list should be empty on entry, since a message already in it also stops the save.
bool drawMetafile(const QString& name, const QByteArray& description, const QString& outPath, QStringList* errors) {
    // The placeable bounds run from the top left (0, 0) downward: y grows upward in the metafile.
    platform::MetafileWriter writer(QRect(0, 0, kWidth, -kHeight), kUnitsPerInch);
    // A metafile is played back in the order of its records, so the mapping and background modes
    // have to come before the shapes.
    writer.setMapMode(kLoMetric);
    writer.setBkMode(kTransparent);
    DrawingParser parser(writer);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work when the result is converted to a QString. The type is spelled out
    // for that reason: with auto, hasError() would be asked before anything was decoded.
    const QString text = decoder.decode(description);
    if (decoder.hasError()) {
        errors->append(QStringLiteral("%1: the description is not valid UTF-8 text").arg(name));
        return false;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines count from 1 in messages, and empty and comment lines count too, so the numbers match
    // a text editor.
    for (qsizetype i = 0; i < lines.size(); ++i)
        parser.line(int(i + 1), lines.at(i));
    for (const Problem& p : parser.problems)
        errors->append(QStringLiteral("%1:%2: %3").arg(name).arg(p.line).arg(p.message));
    if (!errors->isEmpty())
        return false;
    if (!writer.save(outPath)) {
        errors->append(QStringLiteral("%1: cannot be written").arg(outPath));
        return false;
    }
    return true;
}
