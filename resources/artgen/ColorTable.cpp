/*
 * Counts the image's distinct colours, splits them into boxes until there are enough or no box can
 * be split, and averages each box into a palette colour. Four rounds of nearest-colour
 * reassignment then refine those averages. The boxes are index ranges into one shared vector, so a
 * split reorders colours inside its own range and leaves the other boxes valid.
 */
#include "ColorTable.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One distinct colour, weighted by the number of pixels that have it, so large areas pull the
// palette harder than rare tints.
struct Colour {
    std::array<int, 3> channel;
    qint64 weight;
};

// A half-open range of the colour vector. The boxes never overlap and together cover all of it.
struct Box {
    qsizetype begin;
    qsizetype end;
};

// Returns the channel with the largest spread and writes that spread to range. The comparison is
// strict, so a tie goes to the earlier channel: spreads of 10, 30 and 30 give channel 1.
int widestChannel(const std::vector<Colour> &colours, Box box, int *range)
{
    std::array<int, 3> low { 255, 255, 255 };
    std::array<int, 3> high { 0, 0, 0 };
    for (qsizetype i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], colours[i].channel[c]);
            high[c] = std::max(high[c], colours[i].channel[c]);
        }
    }
    int widest = 0;
    for (int c = 1; c < 3; ++c) {
        if (high[c] - low[c] > high[widest] - low[widest])
            widest = c;
    }
    *range = high[widest] - low[widest];
    return widest;
}

qint64 boxWeight(const std::vector<Colour> &colours, Box box)
{
    qint64 sum = 0;
    for (qsizetype i = box.begin; i < box.end; ++i)
        sum += colours[i].weight;
    return sum;
}

// Splits the box that spreads widest across most pixels, at its weighted median.
bool splitOneBox(std::vector<Colour> &colours, std::vector<Box> &boxes)
{
    qsizetype chosen = -1;
    double bestScore = 0;
    for (qsizetype b = 0; b < qsizetype(boxes.size()); ++b) {
        if (boxes[b].end - boxes[b].begin < 2)
            continue;
        int range = 0;
        widestChannel(colours, boxes[b], &range);
        // Squaring the range favours spread over mere size: range 20 over 100 pixels scores 40000
        // and beats range 10 over 300 pixels, which scores 30000. The colours are distinct, so a
        // box of two or more scores above zero.
        const double score = double(range) * double(range) * double(boxWeight(colours, boxes[b]));
        if (score > bestScore) {
            bestScore = score;
            chosen = b;
        }
    }
    if (chosen < 0)
        return false;
    const Box box = boxes[chosen];
    int range = 0;
    const int channel = widestChannel(colours, box, &range);
    std::stable_sort(colours.begin() + box.begin, colours.begin() + box.end,
                     [channel](const Colour &a, const Colour &b) { return a.channel[channel] < b.channel[channel]; });
    // The cut falls after the colour that brings the running weight to half. The loop stops short
    // of the last colour, so neither part is empty: weights 5, 1, 1, 1 split into one and three
    // colours, and 1, 1, 1, 5 into three and one.
    const qint64 half = boxWeight(colours, box) / 2;
    qint64 running = 0;
    qsizetype middle = box.begin + 1;
    for (qsizetype i = box.begin; i < box.end - 1; ++i) {
        running += colours[i].weight;
        middle = i + 1;
        if (running >= half)
            break;
    }
    boxes[chosen] = { box.begin, middle };
    boxes.push_back({ middle, box.end });
    return true;
}

// Squared distance, measured from the rounded centre because that is the colour the table will
// hold. At most it is 3 x 255 x 255 = 195075, well within an int.
int distance(const std::array<double, 3> &centre, const Colour &colour)
{
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = qRound(centre[c]) - colour.channel[c];
        sum += d * d;
    }
    return sum;
}

} // namespace

QList<QRgb> reducedColorTable(const QImage &image, int count)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // The mask drops the top byte, so only red, green and blue tell colours apart.
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[line[x] & RGB_MASK];
    }
    std::vector<Colour> colours;
    colours.reserve(histogram.size());
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({ { qRed(it.key()), qGreen(it.key()), qBlue(it.key()) }, it.value() });
    // The hash's order changes from run to run; a fixed order keeps the palette the same in every build.
    std::sort(colours.begin(), colours.end(), [](const Colour &a, const Colour &b) { return a.channel < b.channel; });

    // Starts with one box over everything, and each split adds one. An image with 3 colours stops
    // at 3 boxes even when count is 256.
    std::vector<Box> boxes { { 0, qsizetype(colours.size()) } };
    while (qsizetype(boxes.size()) < count && splitOneBox(colours, boxes)) { }

    std::vector<std::array<double, 3>> centres;
    for (const Box &box : boxes) {
        std::array<double, 3> sum {};
        const double weight = double(boxWeight(colours, box));
        for (qsizetype i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += double(colours[i].channel[c]) * double(colours[i].weight);
        }
        for (int c = 0; c < 3; ++c)
            sum[c] /= weight;
        centres.push_back(sum);
    }

    // A few rounds of moving each palette colour to the mean of the colours nearest to it.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::array<double, 3>> sums(centres.size(), { 0, 0, 0 });
        std::vector<double> weights(centres.size(), 0);
        for (const Colour &colour : colours) {
            size_t nearest = 0;
            int best = distance(centres[0], colour);
            for (size_t k = 1; k < centres.size(); ++k) {
                const int d = distance(centres[k], colour);
                if (d < best) {
                    best = d;
                    nearest = k;
                }
            }
            for (int c = 0; c < 3; ++c)
                sums[nearest][c] += double(colour.channel[c]) * double(colour.weight);
            weights[nearest] += double(colour.weight);
        }
        for (size_t k = 0; k < centres.size(); ++k) {
            // A centre that no colour chose keeps its old position, which also avoids dividing by
            // zero.
            if (weights[k] > 0) {
                for (int c = 0; c < 3; ++c)
                    centres[k][c] = sums[k][c] / weights[k];
            }
        }
    }

    QList<QRgb> table;
    for (const auto &centre : centres)
        table.append(qRgb(qRound(centre[0]), qRound(centre[1]), qRound(centre[2])));
    return table;
}
