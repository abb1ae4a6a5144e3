// The one-bit picture that the text-image programs draw into. Page coordinates are dots, with y downwards.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/geometry.h"
#include "textimage/canvas_store.h"

// The part of the page from (x0, y0) up to but not including (x1, y1).
struct PageBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Grows a box until it holds these dots. The left edge moves by whole bytes, because a saved image starts at one of
// the canvas's byte columns and should not depend on how much room was added.
PageBox BoxHolding(PageBox box, Rect dots);

struct Canvas {
    std::string programName;
    int stripRows = 0;  // of the image to be saved; 0 for an uncompressed one
    Point origin;
    Size size;
    int bytesPerRow = 0;
    std::optional<Rect> inked;  // relative to the origin
    std::unique_ptr<CanvasStore> store;
    Bytes scratch;         // one row
    bool damaged = false;  // the store has failed, so dots may be missing
};

// None after a report. The canvas gives its store back when it is destroyed.
std::optional<Canvas> CanvasAllocate(std::string_view programName, PageBox box, int stripRows);
// Logs that the image asked for is beyond what the TIFF files can hold.
void ReportImageTooLarge(std::string_view programName);

// Inks `length` dots from a page position to the right. Dots outside the box are ignored.
void CanvasSetRun(Canvas& canvas, Point start, int length);
inline void CanvasSet(Canvas& canvas, Point dot) { CanvasSetRun(canvas, dot, 1); }

// The bytes of a row, counted from the origin, that cover the inked box; bit 7 is the leftmost dot.
Bytes CanvasGetRow(Canvas& canvas, int row);
void CanvasPutRow(Canvas& canvas, int row, ByteView bytes);
