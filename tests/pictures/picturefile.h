#pragma once

// Reading the committed pictures back: the JPEG stream's segments, and the
// decoded pixels, with small predicates for the colours the engine is drawn in.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct Segment {
    int marker;                     // the byte after 0xFF
    std::vector<std::uint8_t> body; // without the marker and the length field
};

// Path of committed picture i, 0 to 20.
QString assetPath(int picture);
std::vector<std::uint8_t> readBytes(const QString& path);

// Segments in file order up to and including EOI. The entropy-coded data after
// SOS is skipped (markersInsideScan checks it); an unknown layout gives
// what was read before it.
std::vector<Segment> readSegments(const std::vector<std::uint8_t>& bytes);

// Markers found in the entropy-coded data of the one scan: every 0xFF there must
// be a stuffed 0xFF00 in a stream without restart intervals.
std::vector<int> markersInsideScan(const std::vector<std::uint8_t>& bytes);

struct Decoded {
    QImage image; // RGB888
    int components = 0;
};

// Decodes with libjpeg. Without `smoothColour` each chroma sample is simply
// repeated over its 2 x 2 pixels, so a change in one 16 x 16 block cannot spill
// into the next.
Decoded decodePicture(const QString& path, bool smoothColour = true);

struct Rgb {
    int r, g, b;
};
Rgb pixel(const QImage& image, int x, int y);
int luma(Rgb c);
bool isWhite(Rgb c);
bool isPiston(Rgb c);
bool isRod(Rgb c);
bool isOchre(Rgb c);
bool isPortOpening(Rgb c);
bool isCyan(Rgb c);
bool isCutFace(Rgb c);
