#pragma once

// The main window's geometry in twips (15 to the pixel at 96 dots per inch),
// under the names of the controls it places. The layout places the controls by
// it, the background picture is painted around the same figures and the side
// strips test their hot zones against it: a control moved here takes its
// painted background with it.
//
// Places are relative to the window's client area, except those of the band
// faders and band switches, which are relative to their band frame.

#include "model/ParamTables.h"

#include <array>

namespace geometry {

struct Place
{
    int left = 0;
    int top = 0;
};

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
};

// A side strip: placed in twips, sized in pixels.
struct Strip
{
    int left = 0;
    int top = 0;
    int widthPixels = 0;
    int heightPixels = 0;
};

// A hot zone in twips in its strip's coordinates, both ends included.
struct Zone
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// ---- band frames: music, microphone, effect ----
inline constexpr Rect Frame1 {1160, 1200, 10300, 1780};
inline constexpr Rect Frame3 {Frame1.left, 3580, Frame1.width, Frame1.height};
inline constexpr Rect Frame2 {Frame1.left, 6000, Frame1.width, Frame1.height};

// The frame of the band that shows a table.
constexpr const Rect &bandFrame(ParamTable table)
{
    return table == ParamTable::Music ? Frame1 : table == ParamTable::Effect ? Frame2 : Frame3;
}

// ---- band pages ----
// The faders of one band sub-page (the cells of that sub-page in the cell
// table) and its title strip. Fader j of the page stands at
// faderLeft + faderStep x j, faderTop in its band frame.
struct BandPage
{
    const char *strip; // the title strip's name
    ParamTable table;
    int memory;        // a memory of the table; for the effect table, of the program kind
    int subPage;
    int faderLeft;
    int faderTop;
    int faderStep;
    Rect stripBox;     // the title strip's picture box
};

inline constexpr int TitleStripHeight = 215;

// Strip, cells (table, memory, sub-page), faders (left, top, step), strip box.
inline constexpr std::array<BandPage, 4> MusicPic {{
    {"MusicPic0", ParamTable::Music, 0, 0, 70, 80, 1120, {1590, 1260, 10020, TitleStripHeight}},
    {"MusicPic1", ParamTable::Music, 0, 1, 70, 80, 1020, {1570, 1260, 10005, TitleStripHeight}},
    {"MusicPic2", ParamTable::Music, 0, 2, 70, 80, 1280, {1590, 1260, 8610, TitleStripHeight}},
    {"MusicPic3", ParamTable::Music, 0, 3, 70, 80, 1140, {1510, 1260, 9060, TitleStripHeight}},
}};
inline constexpr BandPage MicPic1 {
    "MicPic1", ParamTable::Mic, 0, 0, 70, 80, 1280, {1500, 3640, 9780, TitleStripHeight}};
inline constexpr BandPage MicPic2 {
    "MicPic2", ParamTable::Mic3, 0, 0, 70, 80, 1130, {1650, 3640, 9780, TitleStripHeight}};
inline constexpr std::array<BandPage, 2> KTVPic {{
    {"KTVPic0", ParamTable::Effect, 0, 0, 70, 80, 1800, {1560, 6060, 9900, TitleStripHeight}},
    {"KTVPic1", ParamTable::Effect, 0, 1, 70, 80, 2250, {1500, 6060, 9960, TitleStripHeight}},
}};
inline constexpr std::array<BandPage, 2> EFFPic {{
    {"EFFPic0", ParamTable::Effect, 4, 0, 70, 80, 1800, {1560, 6060, 9900, TitleStripHeight}},
    {"EFFPic1", ParamTable::Effect, 4, 1, 70, 80, 1496, {1560, 6060, 9900, TitleStripHeight}},
}};

// Every title strip, in band order.
inline constexpr std::array<BandPage, 10> TitleStrips {
    MusicPic[0], MusicPic[1], MusicPic[2], MusicPic[3], MicPic1, MicPic2, KTVPic[0], KTVPic[1], EFFPic[0], EFFPic[1],
};

// Widths of the band faders by array index, a line per sub-page.
inline constexpr std::array<int, 34> C_ScrollBar7Width {
    1455, 1095, 1095, 1095, 1095, 1095, 1095, 1245, 1335,
    1185, 1095, 1095, 1095, 1125, 1095, 1155, 1155, 1185, 1155,
    1455, 1095, 1095, 1095, 1335, 1335, 1335,
    1455, 1095, 1095, 1095, 1335, 1335, 1335, 1335,
};
inline constexpr std::array<int, 8> C_ScrollBar1Width {1485, 1095, 1095, 1095, 1095, 1095, 1095, 1095};
inline constexpr std::array<int, 9> C_ScrollBar6Width {1095, 1485, 1095, 1095, 1095, 1095, 1095, 1095, 1095};
inline constexpr std::array<int, 11> C_ScrollBar3Width {
    1095, 1095, 1095, 1155, 1335, 1335,
    1335, 1335, 1335, 1335, 1095,
};
inline constexpr std::array<int, 13> C_ScrollBar2Width {
    1095, 1095, 1095, 1155, 1155, 1155,
    1155, 1155, 1155, 1155, 1155, 1155, 1155,
};

// The band switches and their captions, in Frame1: each pair shares one place.
inline constexpr Place Label6 {9400, 800};
inline constexpr Place Label3 = Label6;
inline constexpr Place C_FlagBar3 {9400, 1000};
inline constexpr Place C_FlagBar2 = C_FlagBar3;

// The hidden title-line boxes of the music, microphone and effect bands.
inline constexpr int TitleLineWidth = 10480;
inline constexpr Place Text2 {1160, 1260};
inline constexpr Place Text3 {1160, 3620};
inline constexpr Place Text4 {1160, 6030};

// ---- memory lists and sub-page options ----
inline constexpr Rect C_ComboBox1 {4080, 810, 1050, 285};
inline constexpr Rect C_ComboBox2 {4080, 3200, 1050, 285};
inline constexpr Rect C_ComboBox4 {9360, 3200, 1050, 285};
inline constexpr Rect C_ComboBox3 {4080, 5630, 1050, 285};
inline constexpr std::array<Rect, 4> C_Option1 {{
    {6300, 840, 1185, 255}, {7620, 840, 765, 255}, {8460, 840, 945, 255}, {9510, 840, 1365, 255},
}};
inline constexpr std::array<Rect, 2> C_Option4 {{{6330, 3210, 1065, 255}, {7590, 3210, 1065, 255}}};
inline constexpr std::array<Rect, 2> C_Option2 {{{6450, 5640, 1275, 255}, {7920, 5640, 1065, 255}}};
inline constexpr Rect Label7 {5130, 5670, 2175, 195};

// ---- master volumes and start settings ----
inline constexpr std::array<Rect, 3> C_ScrollBar4 {{
    {12120, 1200, 1095, 1665}, {12120, 3600, 1095, 1665}, {12120, 6000, 1095, 1665},
}};
// Text1(i) and VScroll1(i), i = 0..8: 3k Min, 3k+1 Max, 3k+2 Mode of section k.
// The start-group boxes 9, 12, 15 and the 3.M box 10 take the places of the
// mode boxes at load.
inline constexpr std::array<int, 9> StartBoxTops {1515, 2040, 2520, 3915, 4440, 4920, 6315, 6840, 7320};
constexpr Rect Text1(int top) { return {14010, top, 520, 270}; }
constexpr Rect VScroll1(int top) { return {14565, top, 200, 280}; }
inline constexpr std::array<Rect, 9> Label1 {{
    {13600, 1560, 975, 255}, {13600, 2085, 975, 255}, {13600, 2580, 975, 255},
    {13600, 4980, 975, 255}, {13600, 4485, 975, 255}, {13600, 3960, 975, 255},
    {13600, 7380, 975, 255}, {13600, 6885, 975, 255}, {13600, 6360, 975, 255},
}};
inline constexpr std::array<Rect, 3> Label2 {{
    {14025, 1260, 975, 255}, {14025, 3640, 975, 255}, {14025, 6040, 975, 255},
}};

// ---- bottom panel ----
// The picture toggle buttons (C_OptionEx1, C_OptionEx2, Check1, C_OptionEx3)
// take the size of their pictures, so only their places are here.
constexpr Place C_OptionEx1(int i) { return {2040 + 936 * i, 8520}; }
inline constexpr std::array<Place, 4> C_OptionEx2 {{{2040, 8955}, {2790, 8955}, {3600, 8955}, {4410, 8955}}};
inline constexpr Rect C_FlagBar4 {6060, 8980, 840, 345};
inline constexpr Rect Label8 {5550, 9300, 1725, 255};
inline constexpr Rect C_FlagBar1 {7260, 8980, 840, 345};
inline constexpr Place Check1 {8940, 9000};
inline constexpr std::array<Place, 3> C_OptionEx3 {{{9840, 8955}, {10635, 8955}, {11400, 8955}}};
// Read and Upload in the DEVICE column, Import and Save in the LOCAL column.
inline constexpr std::array<Rect, 4> C_Button1 {{
    {12540, 8640, 945, 390}, {12540, 9045, 945, 390}, {13860, 8640, 945, 390}, {13860, 9045, 945, 390},
}};
inline constexpr Rect C_ProgressBar1 {200, 9720, 12135, 375};
inline constexpr Rect Label4 {12120, 9750, 2775, 375};
inline constexpr Rect Label5 {12390, 90, 2595, 495};

// ---- side strips and their hot zones ----
inline constexpr Strip Picture8 {200, 680, 109, 484};
inline constexpr Strip Picture7 {216, 806, 60, 473};
inline constexpr Zone GroupTab {30, 360, 2100, 4000}; // of Picture8
inline constexpr Zone NormalTab {0, 360, 100, 1880};  // of Picture7
// The top edges of the group buttons G1..G8 of Picture7, and the zone of a
// button by its top.
inline constexpr std::array<int, 8> GroupButtonTops {100, 1000, 1900, 2800, 3780, 4700, 5500, 6400};
constexpr Zone groupButton(int top) { return {400, 870, top, top + 440}; }

} // namespace geometry
