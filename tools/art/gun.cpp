// The gun seen over the shoulder, muzzle up at x = 182, in its four looks.
#include <cmath>

#include "pictures.h"
#include "text.h"

namespace art {
namespace {

constexpr int kWidth = 475;
constexpr int kHeight = 400;
constexpr double kMuzzleX = 182;
constexpr double kMuzzleY = 74;
constexpr double kSlideRearY = 190;
constexpr double kLockedBackShift = 26;
constexpr Color kSteelLight{132, 140, 154};
constexpr Color kSteel{70, 74, 84};
constexpr Color kSteelDark{30, 32, 38};
constexpr Color kSkin{228, 176, 136};
constexpr Color kSkinShade{170, 116, 84};
constexpr Color kSleeve{44, 56, 78};
constexpr Color kSleeveDark{22, 28, 42};
constexpr Color kOutlineDark{10, 10, 14};

// Bright along the centre line, darker towards the flanks, as a rounded top catches light.
Shader Rounded(double centreX, double halfWidth, Color light, Color dark) {
    return [=](int x, int) { return Mix(light, dark, std::fabs(x + 0.5 - centreX) / halfWidth); };
}

void DrawArm(Canvas& gun) {
    gun.FillPolygon({{190, 300}, {300, 270}, {kWidth, 330}, {kWidth, kHeight}, {250, kHeight}},
                    VerticalGradient(kSleeve, kSleeveDark, 270, kHeight));
    gun.FillEllipse(182, 300, 72, 58, VerticalGradient(kSkin, kSkinShade, 250, 360));
    for (int i = 0; i < 4; ++i) gun.FillEllipse(130 + i * 34, 318, 17, 22, VerticalGradient(kSkin, kSkinShade, 300, 340));
}

void DrawGrip(Canvas& gun) {
    gun.FillPolygon({{150, 230}, {214, 230}, {222, 330}, {142, 330}}, Rounded(182, 40, kSteel, kSteelDark));
}

void DrawSlide(Canvas& gun, double shift) {
    const double front = kMuzzleY + shift;
    gun.FillPolygon({{160, front}, {204, front}, {234, kSlideRearY}, {130, kSlideRearY}},
                    Rounded(kMuzzleX, 52, kSteelLight, kSteel));
    gun.FillRect(130, static_cast<int>(kSlideRearY), 234, 236, VerticalGradient(kSteel, kSteelDark, kSlideRearY, 236));
    for (int y = 200; y < 232; y += 8) gun.FillRect(138, y, 226, y + 2, Solid(kSteelDark));  // serrations
    gun.FillRect(136, 176, 170, 194, Solid(kSteelDark));  // rear sight, notched at the centre
    gun.FillRect(194, 176, 228, 194, Solid(kSteelDark));
    gun.FillRect(177, static_cast<int>(front) - 12, 187, static_cast<int>(front) + 4, Solid(kSteelDark));
    gun.FillRect(180, static_cast<int>(front) - 9, 184, static_cast<int>(front) - 4, Solid({250, 250, 250}));
}

void DrawBarrel(Canvas& gun) {
    gun.FillRect(164, static_cast<int>(kMuzzleY), 200, static_cast<int>(kMuzzleY + kLockedBackShift + 4),
                 Rounded(kMuzzleX, 20, {210, 214, 222}, {110, 116, 126}));
    gun.FillEllipse(kMuzzleX, kMuzzleY + 2, 14, 6, Solid(kSteelDark));
}

Canvas GunBody(double slideShift) {
    Canvas gun(kWidth, kHeight);
    if (slideShift > 0) DrawBarrel(gun);
    DrawGrip(gun);
    DrawSlide(gun, slideShift);
    DrawArm(gun);
    gun.Outline(kOutlineDark, 2);
    return gun;
}

void DrawFlash(Canvas& gun) {
    Polygon star;
    for (int i = 0; i < 24; ++i) {
        const double angle = 3.14159265358979 * i / 12;
        const double radius = (i % 2 == 0) ? (i % 4 == 0 ? 74 : 56) : 24;
        star.push_back({kMuzzleX + radius * std::sin(angle), kMuzzleY - 6 - radius * 0.8 * std::cos(angle)});
    }
    gun.FillPolygon(star, Solid({255, 150, 30}));
    gun.FillEllipse(kMuzzleX, kMuzzleY - 6, 34, 28, Solid({255, 220, 80}));
    gun.FillEllipse(kMuzzleX, kMuzzleY - 6, 18, 14, Solid({255, 255, 230}));
}

void DrawEmptyLabel(Canvas& gun) {
    TextStyle style;
    style.scale = 4;
    style.bold = 2;
    style.top = {255, 90, 70};
    style.bottom = {200, 20, 20};
    style.outline = {255, 240, 230};
    style.outlineWidth = 3;
    style.shadowOffset = 2;
    DrawTextCentred(gun, "LEER", static_cast<int>(kMuzzleX), 150, style);
}

void DrawMagazineInHand(Canvas& gun) {
    gun.FillPolygon({{40, 250}, {86, 250}, {96, 350}, {50, 350}}, Rounded(68, 30, kSteel, kSteelDark));
    gun.FillRect(48, 242, 78, 252, Solid({214, 170, 60}));  // the top cartridge
    gun.FillEllipse(70, 340, 48, 40, VerticalGradient(kSkin, kSkinShade, 300, 380));
    gun.FillPolygon({{30, 360}, {110, 350}, {120, kHeight}, {0, kHeight}, {0, 380}},
                    VerticalGradient(kSleeve, kSleeveDark, 350, kHeight));
}

}  // namespace

Canvas Gun(GunLook look) {
    switch (look) {
        case GunLook::Loaded:
            return GunBody(0);
        case GunLook::Empty: {
            Canvas gun = GunBody(kLockedBackShift);
            DrawEmptyLabel(gun);
            return gun;
        }
        case GunLook::Shooting: {
            Canvas gun = GunBody(4);
            DrawFlash(gun);
            return gun;
        }
        case GunLook::Loading: {
            Canvas gun = GunBody(kLockedBackShift).Rotated(0.35, {kMuzzleX, kMuzzleY});
            DrawMagazineInHand(gun);
            gun.Outline(kOutlineDark, 2);
            return gun;
        }
    }
    return GunBody(0);
}

}  // namespace art
