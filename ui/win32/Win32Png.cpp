// A small PNG reader for the program's own pictures: 8 bits a channel, not interlaced, in
// true colour, true colour with alpha or a palette (with its transparency). Reading them
// through the Windows Imaging Component would start COM and load its codecs at start-up,
// which costs a tenth of the start-up time under Wine; anything else goes there still.

#include "Win32Png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace ui::win32 {
namespace {

// The bits of a deflate stream, least significant first.
class TBits {
public:
    // Keeps only the pointer, so the data must outlive the reader.
    TBits(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool Failed() const { return Broken; }
    // The first bit read becomes the lowest of the result: from the byte 0x06, Take(1) gives 0 and
    // Take(2) then gives 3. Past the end it returns 0 and sets Broken, which stays set, so callers
    // may read several values and check Failed once.
    int Take(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (Position >= Size * 8) {
                Broken = true;
                return 0;
            }
            value |= ((Data[Position / 8] >> (Position % 8)) & 1) << i;
            ++Position;
        }
        return value;
    }
    // Moves up to the next whole byte: bit position 3 becomes 8, while 8 stays 8.
    void ToByte() { Position = (Position + 7) / 8 * 8; }
    std::size_t BytePosition() const { return Position / 8; }
    void SkipBytes(std::size_t count) { Position += count * 8; }
    const std::uint8_t* Bytes() const { return Data; }
    std::size_t ByteSize() const { return Size; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position = 0;
    bool Broken = false;
};

// A canonical Huffman code, from the lengths of its symbols' codes.
class THuffman {
public:
    // Sorts the symbols by code length, then by value; lengths must lie between 0 and 15. For the
    // lengths 2, 1, 3, 3 the offsets of lengths 1, 2 and 3 are 0, 1 and 2, and Symbols becomes 1,
    // 0, 2, 3.
    explicit THuffman(const std::vector<int>& lengths) {
        for (const int length : lengths)
            ++Counts[static_cast<std::size_t>(length)];
        // Length 0 marks a symbol without a code; counted, it would shift the offsets.
        Counts[0] = 0;
        std::array<int, 16> offsets{};
        for (std::size_t length = 1; length < 16; ++length)
            offsets[length] = offsets[length - 1] + Counts[length - 1];
        Symbols.resize(lengths.size());
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol] != 0)
                Symbols[static_cast<std::size_t>(
                    offsets[static_cast<std::size_t>(lengths[symbol])]++)] =
                    static_cast<int>(symbol);
    }

    // Extends the code bit by bit, where first is the lowest code of the current length and index
    // its place in Symbols. With the lengths 2, 1, 3, 3 and the bits 1, 0: code 1 isn't below the
    // one code of length 1, so first becomes 2 and index 1; code 2 then matches and gives
    // Symbols[1], symbol 0. Missing bits read as 0 and can still match, so callers check Failed as
    // well as -1.
    int Decode(TBits& bits) const {
        int code = 0, first = 0, index = 0;
        for (std::size_t length = 1; length < 16; ++length) {
            code |= bits.Take(1);
            const int count = Counts[length];
            if (code - first < count)
                return Symbols[static_cast<std::size_t>(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
            if (bits.Failed())
                return -1;
        }
        return -1;
    }

private:
    std::array<int, 16> Counts{};
    std::vector<int> Symbols;
};

// Indexed by symbol minus 257, together with LengthExtra: symbol 266 has index 9, base 13 and one
// extra bit, so it stands for length 13 or 14.
constexpr std::array<int, 29> LengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Appends to the output of the blocks before, because a distance may reach back into them. Returns
// true only at the end symbol, 256.
bool InflateBlock(TBits& bits, const THuffman& literals, const THuffman& distances,
                  std::vector<std::uint8_t>& out) {
    while (true) {
        const int symbol = literals.Decode(bits);
        if (symbol < 0 || bits.Failed())
            return false;
        if (symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == 256)
            return true;
        const auto lengthIndex = static_cast<std::size_t>(symbol - 257);
        if (lengthIndex >= LengthBase.size())
            return false;
        const int length = LengthBase[lengthIndex] + bits.Take(LengthExtra[lengthIndex]);
        const int distanceSymbol = distances.Decode(bits);
        if (distanceSymbol < 0 || static_cast<std::size_t>(distanceSymbol) >= DistanceBase.size())
            return false;
        const auto distanceIndex = static_cast<std::size_t>(distanceSymbol);
        const auto distance = static_cast<std::size_t>(DistanceBase[distanceIndex] +
                                                       bits.Take(DistanceExtra[distanceIndex]));
        // Rejects a copy from before the start of the output; this check also catches bits missing
        // in the length or distance read above.
        if (distance > out.size() || bits.Failed())
            return false;
        // Copies byte by byte because source and target may overlap: after "ab", distance 2 and
        // length 5 append "ababa", reading bytes this same loop has written.
        for (int i = 0; i < length; ++i)
            out.push_back(out[out.size() - distance]);
    }
}

bool DynamicCodes(TBits& bits, std::vector<int>& literalLengths,
                  std::vector<int>& distanceLengths) {
    const int literals = bits.Take(5) + 257;
    const int distances = bits.Take(5) + 1;
    const int codeLengths = bits.Take(4) + 4;
    constexpr std::array<int, 19> Order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::vector<int> lengthsOfLengths(19, 0);
    // The lengths arrive in the order of that table, and those not sent stay 0. At most 15 + 4 =
    // 19 are read, which just fills it.
    for (int i = 0; i < codeLengths; ++i)
        lengthsOfLengths[static_cast<std::size_t>(Order[static_cast<std::size_t>(i)])] =
            bits.Take(3);
    const THuffman lengthCode(lengthsOfLengths);
    std::vector<int> lengths;
    // Both tables are read as one list, since a repeat may run from the literal lengths into the
    // distance lengths; they are split only at the end.
    while (static_cast<int>(lengths.size()) < literals + distances) {
        const int symbol = lengthCode.Decode(bits);
        if (symbol < 0 || bits.Failed())
            return false;
        if (symbol < 16) {
            lengths.push_back(symbol);
        } else if (symbol == 16) {
            if (lengths.empty())
                return false;
            lengths.insert(lengths.end(), static_cast<std::size_t>(3 + bits.Take(2)),
                           lengths.back());
        } else {
            // Symbol 17 gives 3 to 10 zeros, symbol 18 gives 11 to 138.
            const int zeros = symbol == 17 ? 3 + bits.Take(3) : 11 + bits.Take(7);
            lengths.insert(lengths.end(), static_cast<std::size_t>(zeros), 0);
        }
    }
    // The last repeat may have run past the announced total.
    if (static_cast<int>(lengths.size()) != literals + distances)
        return false;
    literalLengths.assign(lengths.begin(), lengths.begin() + literals);
    distanceLengths.assign(lengths.begin() + literals, lengths.end());
    return true;
}

// The data of a zlib stream.
bool Inflate(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& out) {
    // The low four bits name the method, 8 being deflate. The reader then starts behind the two
    // header bytes.
    if (stream.size() < 2 || (stream[0] & 0x0F) != 8)
        return false;
    TBits bits(stream.data() + 2, stream.size() - 2);
    bool last = false;
    while (!last) {
        last = bits.Take(1) != 0;
        const int type = bits.Take(2);
        if (type == 0) {
            // A stored block starts on a byte boundary, with four bytes ahead of its data. The
            // length is in the first two, low byte first: 5 and 1 mean 261. Both size checks must
            // come before the bytes they guard are used.
            bits.ToByte();
            const std::size_t at = bits.BytePosition();
            if (at + 4 > bits.ByteSize())
                return false;
            const std::size_t length = bits.Bytes()[at] | (bits.Bytes()[at + 1] << 8);
            if (at + 4 + length > bits.ByteSize())
                return false;
            out.insert(out.end(), bits.Bytes() + at + 4, bits.Bytes() + at + 4 + length);
            bits.SkipBytes(4 + length);
        } else if (type == 1) {
            // The fixed code has no table in the stream: symbols 0 to 143 take 8 bits, 144 to 255
            // take 9, 256 to 279 take 7 and the rest 8.
            std::vector<int> literalLengths(288, 8);
            std::fill(literalLengths.begin() + 144, literalLengths.begin() + 256, 9);
            std::fill(literalLengths.begin() + 256, literalLengths.begin() + 280, 7);
            if (!InflateBlock(bits, THuffman(literalLengths), THuffman(std::vector<int>(30, 5)),
                              out))
                return false;
        } else if (type == 2) {
            std::vector<int> literalLengths, distanceLengths;
            if (!DynamicCodes(bits, literalLengths, distanceLengths) ||
                !InflateBlock(bits, THuffman(literalLengths), THuffman(distanceLengths), out))
                return false;
        } else {
            return false;
        }
        if (bits.Failed())
            return false;
    }
    return true;
}

std::uint32_t Big32(const std::uint8_t* bytes) {
    // The cast keeps a top byte of 0x80 or more from being shifted into the sign of an int.
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) |
           bytes[3];
}

// Picks whichever of left, above and above left is nearest to a + b - c, with ties going to a,
// then b. For 10, 20 and 12 the sum is 18 and the distances are 8, 2 and 6, so it returns 20.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of each row in place; rows then hold the bare samples.
bool Unfilter(std::vector<std::uint8_t>& data, int width, int height, int channels) {
    const auto stride = static_cast<std::size_t>(width * channels);
    // Each row has one filter byte ahead of its samples: 2 by 3 pixels of 3 channels need (6 + 1)
    // * 3 = 21 bytes.
    if (data.size() < (stride + 1) * static_cast<std::size_t>(height))
        return false;
    // Starts as zeros, which stand in for the row above the first one.
    std::vector<std::uint8_t> previous(stride, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = data.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = row[0];
        std::uint8_t* samples = row + 1;
        for (std::size_t x = 0; x < stride; ++x) {
            // The same channel of the pixel to the left, already restored, so samples must be
            // handled from left to right. The first pixel has no left neighbour and takes 0.
            const int a = x >= static_cast<std::size_t>(channels) ? samples[x - channels] : 0;
            const int b = previous[x];
            const int c = x >= static_cast<std::size_t>(channels) ? previous[x - channels] : 0;
            const int add = filter == 0   ? 0
                            : filter == 1 ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : -1;
            if (add < 0)
                return false;
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            samples[x] = static_cast<std::uint8_t>(samples[x] + add);
        }
        std::memcpy(previous.data(), samples, stride);
    }
    return true;
}

} // namespace

// Gathers the chunks, inflates and unfilters the image data, then turns it into 0xAARRGGBB pixels.
// On false, width, height and pixels may already be changed, so the caller must not use them.
bool ReadPng(const std::uint8_t* file, std::size_t size, int& width, int& height,
             std::vector<std::uint32_t>& pixels) {
    constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(file, Signature, 8) != 0)
        return false;
    int colourType = -1;
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint32_t> palette;
    // A chunk has 12 bytes besides its data. The loop condition keeps the subtraction in the
    // length check from going below zero: with size 100 and at 60, up to 28 data bytes fit.
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = Big32(file + at);
        if (length > size - at - 12)
            return false;
        const std::uint8_t* type = file + at + 4;
        const std::uint8_t* data = file + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            // A value too large for an int turns negative here and fails the range check below.
            // The limit of 4096 also keeps the later index arithmetic within an int.
            width = static_cast<int>(Big32(data));
            height = static_cast<int>(Big32(data + 4));
            colourType = data[9];
            // 8 bits a sample, no interlace: what the program's pictures are.
            if (data[8] != 8 || data[12] != 0 || width <= 0 || height <= 0 || width > 4096 ||
                height > 4096)
                return false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            for (std::uint32_t i = 0; i + 3 <= length; i += 3)
                palette.push_back(0xFF000000u | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // Changes only palette entries already read, so the palette must come first; entries
            // beyond this chunk's data stay opaque.
            for (std::uint32_t i = 0; i < length && i < palette.size(); ++i)
                palette[i] =
                    (palette[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(data[i]) << 24);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several chunks but forms one zlib stream, so it is
            // joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    // Other colour types, and a file without a usable header chunk, give 0 channels and are
    // refused below.
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 3 ? 1 : 0;
    std::vector<std::uint8_t> data;
    if (channels == 0 || (colourType == 3 && palette.empty()) || !Inflate(compressed, data) ||
        !Unfilter(data, width, height, channels))
        return false;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Counts the filter byte, unlike the stride in Unfilter, because the rows stay where they were
    // with that byte still ahead of them.
    const auto stride = static_cast<std::size_t>(width * channels) + 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data.data() + static_cast<std::size_t>(y) * stride + 1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* sample = row + x * channels;
            std::uint32_t argb = 0;
            if (colourType == 3) {
                // The index comes from the image data and may exceed the palette: with 4 entries
                // only 0 to 3 are accepted.
                if (sample[0] >= palette.size())
                    return false;
                argb = palette[sample[0]];
            } else {
                const std::uint32_t alpha = channels == 4 ? sample[3] : 0xFFu;
                argb = (alpha << 24) | (sample[0] << 16) | (sample[1] << 8) | sample[2];
            }
            pixels[static_cast<std::size_t>(y * width + x)] = argb;
        }
    }
    return true;
}

} // namespace ui::win32
