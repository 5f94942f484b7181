#include "makers_emblem.h"

#include <algorithm>
#include <cmath>

#include "distance.h"

namespace paint {

const Gradient& makersSky() {
    static const Gradient g{{0.0f, {0, 0, 2}},    {0.15f, {3, 2, 12}},   {0.35f, {9, 4, 24}},
                            {0.55f, {22, 6, 36}}, {0.72f, {40, 10, 44}}, {0.88f, {56, 26, 52}},
                            {1.0f, {63, 46, 60}}};
    return g;
}

void paintMakersEmblem(Studio& st, float cx, float cy, float size) {
    // Blur radii are whole samples of the fine grid, at least one.
    auto samples = [&](float pixels) { return std::max(1, int(std::lround(pixels * size * st.scale()))); };
    const float orbR = 21 * size;
    Mask orb = st.shape(circlePath(cx, cy, orbR));
    st.paint(orb, [&](float x, float y) {
        float nx, ny, nz;
        sphereNormal(x, y, cx, cy, orbR, nx, ny, nz);
        Rgb body = makersSky().at(0.45f + 0.4f * diffuse(nx, ny, nz));
        body = mix(body, makersSky().at(0.95f), std::pow(1 - nz, 2.0f) * 0.7f);
        return mix(body, Rgb{63, 63, 62}, specular(nx, ny, nz, 40));
    });
    // The tail is united with the ring as a mask: as one path, the place where
    // it crosses the ring would be wound twice and left empty.
    Mask shape = unite(st.shape(ringPath(cx, cy, 30 * size, orbR)),
                       st.shape(strokePath({cx + 14 * size, cy + 17 * size},
                                           {cx + 31 * size, cy + 36 * size}, 9 * size)));
    st.paint(boxBlur(grow(shape, 5.0f * size * st.scale()), samples(9)), makersSky().at(0.85f), 0.5f);
    LogoStyle chrome;
    chrome.bevel = 4 * size;
    chrome.outline = 2 * size;
    chrome.outlineColour = {2, 1, 6};
    chrome.shadowDx = chrome.shadowDy = 3 * size;
    chrome.shadowBlur = std::max(1, int(std::lround(3 * size)));
    chrome.bandTop = cy - 30 * size;
    chrome.bandBottom = cy + 40 * size;
    chrome.glints = {{cx - 19 * size, cy - 22 * size}};
    chrome.glintSize = 9 * size;
    st.paintLogo(shape, chrome);
}

}  // namespace paint
