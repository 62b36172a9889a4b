/*
 * Checks controls::valueTipText against a table of examples. For each coding and position, the
 * function gives the fader's read-out text, or no value for codings that keep the loaded text.
 * ConvertBcd is checked both ways, including digits of 10 and more. The table runs under the C
 * locale, and a German locale case shows which texts follow the decimal separator.
 */
#include "controls/ValueTip.h"

#include <QLocale>
#include <gtest/gtest.h>

using controls::ConvertBcd;
using controls::valueTipText;

namespace {

// One expected read-out: the coding, the position and the text.
struct ReadoutCase
{
    int coding;
    int v;
    const char *text;
};

// The examples and edge cases of the read-out codings.
const ReadoutCase Cases[] = {
    {0, 40, "40"},       {0, 0, "0"},           {1, 0, "12ms"},       {1, 8, "110ms"},
    {1, 15, "196ms"},    {2, 0, "0.0s"},        {2, 30, "3.0s"},      {2, 60, "6.0s"},
    {3, 4, "4ms"},       {3, 9, "9ms"},         {4, 5, "15ms"},       {5, 3, "3dB"},
    {6, 12, "+2dB"},     {6, 11, "+1dB"},       {6, 10, "0dB"},       {6, 0, "-10dB"},
    {8, 0, "20Hz"},      {8, 6, "80Hz"},        {8, 10, "120Hz"},     {8, 13, "150Hz"},
    {8, 21, "230Hz"},    {9, 0, "OFF"},         {9, 3, "1.2V"},       {9, 6, "2V"},
    {10, 0, "Mono"},     {10, 1, "Stereo"},     {10, 7, "Stereo"},    {11, 0, "OFF"},
    {11, 5, "50Hz"},     {12, 0, "13"},         {12, 2, "31"},        {12, 27, "256"},
    {13, 3, "0.6s"},     {14, 5, "10ms"},       {15, 1, "13.5K"},     {15, 6, "16K"},
    {16, 3, "0dB"},      {16, 4, "1dB"},        {16, 5, "2dB"},       {16, 0, "-3dB"},
    {17, 0, "8K"},       {17, 1, "8.5K"},       {17, 2, "9K"},        {18, 3, "3dB"},
    {19, 3, "1.5dB"},    {19, 0, "0.0dB"},      {20, 0, "-10dB"},     {20, 1, "-9.5dB"},
    {20, 19, "-0.5dB"},  {20, 20, "0dB"},       {20, 21, "+0.5dB"},   {20, 39, "+9.5dB"},
    {20, 40, "+10dB"},   {20, 42, "+11.0dB"},   {21, 5, "25Hz"},      {22, 30, "3.0s"},
    {23, 0, "1"},        {23, 7, "8"},          {23, 14, "15"},       {24, 0, "-5.0dB"},
    {24, 10, "0dB"},     {24, 11, "+0.5dB"},    {24, 9, "-0.5dB"},    {24, 20, "+5.0dB"},
    // Outside a table the read-out is empty.
    {1, 16, ""},         {9, 7, ""},            {12, 28, ""},         {15, -1, ""},
};

} // namespace

TEST(ValueTip, Codings)
{
    // The default locale is pinned to C so computed decimals use a point; the locale test changes
    // the default and has to restore it.
    QLocale::setDefault(QLocale::c());
    for (const ReadoutCase &c : Cases) {
        const auto text = valueTipText(c.coding, c.v);
        // Every coding in the table computes its text, even where the text is empty, so has_value
        // must hold for all of them.
        ASSERT_TRUE(text.has_value()) << c.coding;
        EXPECT_EQ(text->toStdString(), c.text) << "coding " << c.coding << " at " << c.v;
    }
}

TEST(ValueTip, CodingsThatKeepTheReadout)
{
    // Codings 7 and 25 keep the read-out, and so do codings outside the listed ones, such as -1
    // and 1000.
    for (int coding : {7, 25, -1, 1000})
        EXPECT_FALSE(valueTipText(coding, 3).has_value()) << coding;
}

TEST(ValueTip, RealNumbersUseTheSystemDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German));
    // Computed decimals use the default locale's separator, giving a comma here.
    EXPECT_EQ(valueTipText(2, 30), "3,0s");
    EXPECT_EQ(valueTipText(17, 1), "8,5K");
    EXPECT_EQ(valueTipText(9, 3), "1.2V"); // table texts keep their point
    // Restores the C locale for the tests that run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST(ValueTip, ConvertBcdBothWays)
{
    EXPECT_EQ(ConvertBcd(0x99, true), 99);
    EXPECT_EQ(ConvertBcd(99, false), 0x99);
    EXPECT_EQ(ConvertBcd(0, true), 0);
    EXPECT_EQ(ConvertBcd(0, false), 0);
    EXPECT_EQ(ConvertBcd(0x1A, true), 20); // nibbles at face value
    // The tens digit 10 is packed as a nibble with no carry, which gives 0xA0.
    EXPECT_EQ(ConvertBcd(100, false), 0xA0);
    // Every value from 0 to 99 survives packing and unpacking.
    for (int v = 0; v <= 99; ++v)
        EXPECT_EQ(ConvertBcd(ConvertBcd(v, false), true), v);
}
