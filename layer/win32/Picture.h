#pragma once
// The pictures of the program's resources. A layout's "pictures/k1.bmp" is the resource K1_BMP of type
// RCDATA, and its twice-as-large variant "k1@2x.bmp" is K1_2X_BMP, taken on a screen of more than 96 dots
// per inch. Bitmaps are drawn straight from the resource (the JPEG logo's resource is its bitmap, decoded
// at build time); other formats are decoded with GDI+ when first drawn. A picture is read once and shared
// by every view that shows it.

#include <memory>
#include <string>

struct HDC__;

class TPicture;

std::shared_ptr<TPicture> PictureFromFile(const std::string& file);
// Draws the picture at the origin of dc, at its size in layout pixels times the screen's scale.
void DrawPicture(TPicture& picture, HDC__* dc);
// Frees the decoded pictures and GDI+, at the end.
void ReleasePictures();
