// Factory reset and fader refresh.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "model/StartSettings.h"

#include <QLineEdit>

void MainFrm_Big::LoadFactoryDefaults(qint16 effectsOnly)
{
    // Effect rows of every memory are reset first, even when effectsOnly is -1 and nothing else
    // follows.
    for (int p = 0; p < MemoryCount; ++p)
        tables.loadFactoryValues(ParamTable::Effect, p);
    if (effectsOnly == -1) {
        RefreshFaders();
        return;
    }
    StripMouseX = 0;
    StripMouseY = 0;
    for (int m = 0; m < MemoryCount; ++m) {
        tables.loadFactoryValues(ParamTable::Music, m);
        tables.loadFactoryValues(ParamTable::Mic, m);
        tables.loadFactoryValues(ParamTable::Mic3, m);
    }
    RefreshFaders();

    // Input source 1 and the switch defaults: EX on, FBX off, save mode on, mute and lock off.
    setInputSource(1);
    C_FlagBar1->setValue(true);
    C_FlagBar4->setValue(false);
    Check1->setValue(true);
    C_OptionEx3[0]->setValue(false);
    C_OptionEx3[1]->setValue(false);

    // The minimum limits of the three start groups are boxes 0, 3 and 6. Their maxima, boxes 1, 4
    // and 7, take StartLimitMaxText, and the spins 2, 5, 8, 9 and 10 go to 0.
    setStartLimitText(0, QStringLiteral("20"));
    setStartLimitText(3, QStringLiteral("20"));
    setStartLimitText(6, QStringLiteral("38"));
    for (int k = 0; k < 3; ++k) {
        setStartLimitText(3 * k + 1, StartLimitMaxText);
        setStartSpinAndChange(3 * k + 2, 0);
    }
    setStartSpinAndChange(9, 0);
    setStartSpinAndChange(10, 0);
    for (int k = 0; k < 3; ++k)
        C_ScrollBar4[size_t(k)]->setValue(Text1[size_t(3 * k)]->text().toInt());
}

void MainFrm_Big::RefreshFaders()
{
    const auto music = tables.row(ParamTable::Music, tables.ActiveMusicSlot);
    for (size_t i = 0; i < C_ScrollBar7.size(); ++i)
        C_ScrollBar7[i]->setValue(music[i].Value);
    // Music entries 34 and 35 are switches shown on two flag bars rather than faders.
    C_FlagBar3->setValue(music[34].Value != 0);
    C_FlagBar2->setValue(music[35].Value != 0);
    const auto mic = tables.row(ParamTable::Mic, tables.ActiveMicSlot);
    for (size_t i = 0; i < C_ScrollBar1.size(); ++i)
        C_ScrollBar1[i]->setValue(mic[i].Value);
    const auto mic3 = tables.row(ParamTable::Mic3, tables.ActiveMic3Slot);
    for (size_t i = 0; i < C_ScrollBar6.size(); ++i)
        C_ScrollBar6[i]->setValue(mic3[i].Value);
    const auto effect = tables.row(ParamTable::Effect, tables.ActiveEffectSlot);
    // Effect slots above 3 show on C_ScrollBar2; all other slots show on C_ScrollBar3.
    if (tables.ActiveEffectSlot > 3) {
        for (size_t i = 0; i < C_ScrollBar2.size(); ++i)
            C_ScrollBar2[i]->setValue(effect[i].Value);
    } else {
        for (size_t i = 0; i < C_ScrollBar3.size(); ++i)
            C_ScrollBar3[i]->setValue(effect[i].Value);
    }
}
