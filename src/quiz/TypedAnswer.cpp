/*
 * Splits both texts into letters, fills a table of edit distances between their beginnings, then
 * walks that table back from its last cell to list the differences. The verdict comes from the
 * distance alone, and the list serves the display. The rich text is built later from the check
 * itself, so the positions in the differences index the normalised texts stored there, not the
 * strings the caller passed in.
 */
#include "TypedAnswer.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

struct Cluster {
    int pos = 0;
    int length = 0;
};

// The clusters lie end to end and cover the whole text, so each begins where the last one stopped.
// A letter without a precomposed form, such as q with a combining acute, is one cluster of length
// 2. Empty text gives none, since toNextBoundary() then returns -1.
std::vector<Cluster> clusters(const QString& text) {
    std::vector<Cluster> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int start = 0;
    while (finder.toNextBoundary() > 0) {
        const int end = int(finder.position());
        out.push_back({start, end - start});
        start = end;
    }
    return out;
}

} // namespace

TypedAnswerCheck checkTypedAnswer(const QString& typed, const QString& expected) {
    TypedAnswerCheck check;
    check.typed = typed.normalized(QString::NormalizationForm_C).trimmed();
    check.expected = expected.normalized(QString::NormalizationForm_C).trimmed();
    const std::vector<Cluster> a = clusters(check.typed);
    const std::vector<Cluster> b = clusters(check.expected);
    auto same = [&](size_t i, size_t j) {
        return QStringView(check.typed).mid(a[i].pos, a[i].length) ==
               QStringView(check.expected).mid(b[j].pos, b[j].length);
    };

    // Edit distance with neighbouring swaps (optimal string alignment); d[i][j] for the first i typed and the first
    // j expected letters.
    const size_t n = a.size(), m = b.size();
    // Row 0 and column 0 stand for an empty beginning, which costs one edit per letter of the
    // other text.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
            // The bounds keep i - 2 and j - 2 from wrapping below zero. For "hte" against "the",
            // d[2][2] would be 2 by changing both letters, but the swap makes it d[0][0] + 1 = 1,
            // and the equal e carries that 1 to d[3][3].
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    check.edits = d[n][m];

    // Back from the end along one of the shortest ways.
    auto typedEnd = [&](size_t i) { return i < n ? a[i].pos : int(check.typed.size()); };
    auto expectedEnd = [&](size_t j) { return j < m ? b[j].pos : int(check.expected.size()); };
    size_t i = n, j = m;
    while (i > 0 || j > 0) {
        // The order of the tests settles ties between equally short ways. For "leter" against
        // "letter" the last t of each is paired first, so the first t of the pair is reported
        // missing, at typed position 2.
        if (i > 0 && j > 0 && same(i - 1, j - 1) && d[i][j] == d[i - 1][j - 1]) {
            --i, --j;
        } else if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + 1) {
            check.differences.append(
                {AnswerDifference::Changed, a[i - 1].pos, a[i - 1].length, b[j - 1].pos, b[j - 1].length});
            --i, --j;
        } else if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1) && d[i][j] == d[i - 2][j - 2] + 1) {
            check.differences.append({AnswerDifference::Swapped, a[i - 2].pos, a[i - 2].length + a[i - 1].length,
                                      b[j - 2].pos, b[j - 2].length + b[j - 1].length});
            i -= 2, j -= 2;
        } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
            check.differences.append({AnswerDifference::Extra, a[i - 1].pos, a[i - 1].length, expectedEnd(j), 0});
            --i;
        } else {
            // j is at least 1 here: at j = 0 the cell is always one more than the one above it, so
            // the test for an extra letter has already matched.
            check.differences.append({AnswerDifference::Missing, typedEnd(i), 0, b[j - 1].pos, b[j - 1].length});
            --j;
        }
    }
    std::reverse(check.differences.begin(), check.differences.end());

    // One edit in a one-letter word leaves nothing of it right, so "b" for "a" is wrong while "ac"
    // for "ab" is almost right.
    if (check.edits == 0)
        check.verdict = TypedAnswerCheck::Right;
    else if (check.edits == 1 && n > 0 && m >= 2)
        check.verdict = TypedAnswerCheck::Almost;
    else
        check.verdict = TypedAnswerCheck::Wrong;
    return check;
}

QString markedAnswerHtml(const TypedAnswerCheck& check, bool typedSide) {
    const QString& text = typedSide ? check.typed : check.expected;
    std::vector<bool> marked(size_t(text.size()), false);
    for (const AnswerDifference& d : check.differences) {
        const int pos = typedSide ? d.typedPos : d.expectedPos;
        const int length = typedSide ? d.typedLength : d.expectedLength;
        // A difference of length 0 on this side marks nothing.
        for (int i = std::max(pos, 0); i < std::min<qsizetype>(pos + length, text.size()); ++i)
            marked[size_t(i)] = true;
    }
    QString html;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && marked[size_t(end)] == marked[size_t(i)])
            ++end;
        // Escaping comes after the text is cut into runs, because it lengthens the text ("<"
        // becomes "&lt;") and the marks would no longer line up.
        const QString part = text.mid(i, end - i).toHtmlEscaped();
        html += marked[size_t(i)] ? QStringLiteral("<u style=\"color:#c00000\">%1</u>").arg(part) : part;
        i = end;
    }
    return html;
}
