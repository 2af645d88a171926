/*
 * Assembles labelled buttons, ribbons, popups and number badges from the shape, text and emoji
 * helpers. Parts are painted back to front, with the label last, centred on the visible face and
 * not on the whole body with its lip. Proportions follow the box or radius passed in, while
 * outlines and shadows fall outside it; safeBox computes a box that leaves room for them.
 */
#include "assets/common/Widgets.h"

#include <algorithm>
#include <cmath>

namespace mew::art {

Box safeBox(double w, double h, double outline) {
  double m = outline + 2;
  double drop = outline * 1.2;
  // Only the bottom gives up extra space, as button shadows drop straight down. For 100 x 100 and
  // outline 4 the box ends at 89.2, and outline and shadow bring that to 98.
  return Box{m, m, w - 2 * m, h - 2 * m - drop};
}

TextStyle buttonText(double size, double outline) {
  TextStyle s;
  s.font = Font::Rounded;
  s.size = size;
  s.fill = pal::White;
  s.outline = pal::Outline;
  s.outlineWidth = outline;
  return s;
}

TextStyle panelText(double size) {
  TextStyle s;
  s.font = Font::Rounded;
  s.size = size;
  s.fill = pal::Outline;
  s.outlineWidth = 0;
  return s;
}

void roundIconButton(cairo_t* cr, const Box& box, Rgba base, char32_t emoji, double outline,
                     const std::string& caption) {
  // In a box that is not square, the circle fits the shorter side and stays centred.
  double r = std::min(box.w, box.h) / 2;
  double cx = box.cx(), cy = box.cy();
  // Includes the outline in the radius, so the shadow matches the whole visible button.
  dropShadow(cr, outline * 1.2, [&] { circlePath(cr, cx, cy, r + outline); });
  roundButton(cr, cx, cy, r, base, outline);
  double lip = r * 0.12;
  // Emoji as stickers (white border, outline) so they read on any button colour.
  double border = std::max(2.0, r * 0.05);
  if (caption.empty()) {
    double e = r * 1.0;
    if (emoji)
      drawEmojiSticker(cr, emoji, Box{cx - e / 2, cy - lip / 2 - e / 2, e, e}, border, outline * 0.8);
  } else {
    // With a caption the emoji shrinks and moves up to make room: for r = 50 it is 40 wide and
    // centred 14 above cy, with the caption 22 below.
    double e = r * 0.8;
    if (emoji)
      drawEmojiSticker(cr, emoji, Box{cx - e / 2, cy - lip / 2 - r * 0.22 - e / 2, e, e}, border,
                       outline * 0.8);
    TextStyle t = buttonText(r * 0.36, outline * 0.7);
    t.maxWidth = r * 1.5;
    drawText(cr, caption, cx, cy + r * 0.5 - lip / 2, t);
  }
}

void pillLabelButton(cairo_t* cr, const Box& box, Rgba base, const std::string& label, double outline,
                     char32_t emoji) {
  // A negative inset grows the box: 200 x 60 with outline 4 becomes 208 x 68, and the radius of 34
  // keeps the ends round.
  dropShadow(cr, outline * 1.2, [&] { roundedRectPath(cr, box.inset(-outline), box.h / 2 + outline); });
  pillButton(cr, box, base, outline);
  double lip = box.h * 0.12;
  double faceCy = box.cy() - lip / 2;
  TextStyle t = buttonText(box.h * 0.5, outline);
  double textCx = box.cx();
  double room = box.w - box.h * 0.6;
  if (emoji) {
    double e = box.h * 0.62;
    // The label moves right and loses the emoji's width. In a 300 x 100 box the emoji is 62 wide,
    // the text centre moves by 27.9 and the room falls from 240 to 178.
    textCx += e * 0.45;
    room -= e;
    drawEmoji(cr, emoji, box.x + box.h * 0.3 + e / 2, faceCy, e);
  }
  // The box must be wide enough to leave this positive, since 0 or less switches fitting off.
  t.maxWidth = room;
  drawText(cr, label, textCx, faceCy, t);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgba base, const std::string& label,
            double outline) {
  // Two folded tails behind a rounded band.
  for (int side = -1; side <= 1; side += 2) {
    // side mirrors the tail. Each starts under the band, which reaches 0.45 * w, and ends at 0.56
    // * w, so the ribbon spans 1.12 * w before its outline.
    double x0 = cx + side * w * 0.40, x1 = cx + side * w * 0.56;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, cy - h * 0.2);
    cairo_line_to(cr, x1, cy - h * 0.2);
    cairo_line_to(cr, x1 - side * h * 0.25, cy + h * 0.25);
    cairo_line_to(cr, x1, cy + h * 0.7);
    cairo_line_to(cr, x0, cy + h * 0.7);
    cairo_close_path(cr);
    fillOutline(cr, shadeOf(base), outline);
  }
  Box band{cx - w * 0.45, cy - h / 2, w * 0.9, h};
  softPanel(cr, band, h * 0.3, base, outline, h * 0.1);
  TextStyle t = buttonText(h * 0.58, outline);
  t.maxWidth = band.w - h * 0.6;
  // Raised by half the band's lip, to the middle of the face.
  drawText(cr, label, cx, cy - h * 0.05, t);
}

void popupPanel(cairo_t* cr, const Box& body, Rgba base, const std::string& title, double outline) {
  double radius = std::min(body.w, body.h) * 0.09;
  dropShadow(cr, outline * 2, [&] { roundedRectPath(cr, body.inset(-outline), radius + outline); });
  softPanel(cr, body, radius, base, outline, outline * 3);
  // An inner card in cream, leaving a coloured frame all round.
  double frame = std::min(body.w, body.h) * 0.045;
  // Leaves out the lip of outline * 3, so the frame is equally wide on all sides of the face. A
  // 400 x 300 body with outline 4 has a frame of 13.5 and an inner height of 261.
  Box inner{body.x + frame, body.y + frame, body.w - 2 * frame, body.h - 2 * frame - outline * 3};
  roundedRectPath(cr, inner, radius * 0.7);
  fillOutline(cr, pal::Cream, outline * 0.6);
  if (!title.empty()) {
    double h = std::min(150.0, body.h * 0.2);
    // The ribbon overlaps the top edge and needs space above the body: for a height of 500 it is
    // 100 high and rises 35 above it, before its outline.
    ribbon(cr, body.cx(), body.y + h * 0.15, std::min(body.w * 0.8, 640.0), h, pal::Rose, title, outline);
  }
}

void numberBadge(cairo_t* cr, double cx, double cy, double r, Rgba base, int number, double outline) {
  circlePath(cr, cx, cy, r);
  fillOutline(cr, base, outline);
  // The highlight stays within the disc, reaching 0.9 * r above the centre, and lies under the
  // number.
  circlePath(cr, cx, cy - r * 0.35, r * 0.55);
  setColour(cr, withAlpha(pal::White, 0.3));
  cairo_fill(cr);
  TextStyle t = buttonText(r * 1.15, outline);
  t.maxWidth = r * 1.6;
  drawText(cr, std::to_string(number), cx, cy, t);
}

}  // namespace mew::art
