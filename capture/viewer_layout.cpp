/*
 * Pure arithmetic for the viewer: where its window goes, and which rectangle of the client area
 * its picture fills. Sizes are in pixels and integer halves round toward zero.
 */
#include "capture/viewer_layout.h"

namespace pixmerle {

Placement ViewerPlacement(PixelSize picture, PixelSize workArea, PixelSize screen, PixelSize frame) {
    Placement p;
    // Each axis is decided alone. With a 1920x1040 work area and a 16x39 frame, an 800x600 picture
    // gets an 816x639 outer size at (552, 201).
    if (picture.height < workArea.height) {
        p.client.height = picture.height;
        p.outer.height = picture.height + frame.height;
    } else {
        p.outer.height = workArea.height;
        p.client.height = workArea.height - frame.height;
    }
    if (picture.width < workArea.width) {
        p.client.width = picture.width;
        p.outer.width = picture.width + frame.width;
    } else {
        p.outer.width = workArea.width;
        p.client.width = workArea.width - frame.width;
    }
    const ScreenOrigin origin = CentredOrigin(p.outer, workArea);
    p.left = origin.left;
    p.top = origin.top;
    if (picture == screen) {
        p.left = 0;
        p.top = 0;
    }
    return p;
}

ScreenOrigin CentredOrigin(PixelSize outer, PixelSize workArea) {
    // The work area's size only: its origin plays no part.
    return {workArea.width / 2 - outer.width / 2, workArea.height / 2 - outer.height / 2};
}

DrawRect ViewerDrawRect(PixelSize picture, PixelSize client) {
    int w = picture.width;
    int h = picture.height;
    // The tests for zero also keep the division below from a zero height.
    if ((w > client.width || h > client.height) && w > 0 && h > 0) {
        const double ratio = static_cast<double>(w) / h;
        if (w > h) {
            w = client.width;
            h = static_cast<int>(client.width / ratio);
            // Fitting the longer side may still overflow the other: 1920x1080 in 1904x1001 first
            // gives 1904x1071, then 1779x1001, drawn at left 62.
            if (h > client.height) {
                h = client.height;
                w = static_cast<int>(client.height * ratio);
            }
        } else {
            h = client.height;
            w = static_cast<int>(client.height * ratio);
            if (w > client.width) {
                w = client.width;
                h = static_cast<int>(client.width / ratio);
            }
        }
    }
    return {(client.width - w) / 2, (client.height - h) / 2, w, h};
}

}  // namespace pixmerle
