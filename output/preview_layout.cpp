/*
 * Computes the preview rectangle in one function without state, trying a larger picture at the
 * full box width first and at the full height if that comes out too tall.
 */
#include "output/preview_layout.h"

namespace pixmerle {

ui::Bounds PreviewPictureBounds(int pictureWidth, int pictureHeight) {
    const ui::Bounds box = PreviewBox;
    if (pictureWidth <= 0 || pictureHeight <= 0) return box;
    if (pictureWidth <= box.width && pictureHeight <= box.height)
        return {box.left, box.top, pictureWidth, pictureHeight};
    // Fit by the limiting side; integer arithmetic truncates, so the result never spills.
    const long long w = pictureWidth;
    const long long h = pictureHeight;
    long long fitW = box.width;
    long long fitH = h * box.width / w;
    // 992x1000 first gives 496x500, too tall, then 332x335 at left 88.
    if (fitH > box.height) {
        fitH = box.height;
        fitW = w * box.height / h;
    }
    // 10000x1 truncates to height 0; this keeps one pixel.
    if (fitW < 1) fitW = 1;
    if (fitH < 1) fitH = 1;
    const int width = static_cast<int>(fitW);
    const int height = static_cast<int>(fitH);
    return {box.left + (box.width - width) / 2, box.top + (box.height - height) / 2, width, height};
}

}  // namespace pixmerle
