#pragma once

#include "link/DeviceLink.h"
#include "model/ParamTables.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

class C_Button;
class C_ComboBox;
class C_FlagBar;
class C_Option;
class C_OptionEx;
class C_ProgressBar;
class C_ScrollBar;
class CommIndicator;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class StripPicture;
struct StartLimitPair;

// The console's main window. Its handlers are spread over the files of
// console/ by concern.
class MainFrm_Big : public QWidget
{
    Q_OBJECT
public:
    // The window's client size: its outer size of 15120 x 10530 twips less a
    // fixed single border and caption bar.
    static constexpr int ClientWidthTwips = 15120 - 90;
    static constexpr int ClientHeightTwips = 10530 - 390;

    explicit MainFrm_Big(int portNumber = 0, QWidget *parent = nullptr);
    ~MainFrm_Big() override;

    // ---- link (the request cycle and supervision run in DeviceLink) ----
    DeviceLink *link;
    bool SendCommand(bool expectData, quint8 replyLength, int command, int page, quint8 slot,
                     quint8 param, quint8 value, bool slowFlag);
    bool DeviceConnected() const { return link->DeviceConnected; }
    quint8 ReplyByte() const { return link->replyByte(); }
    // Clicks and keys on the window are ignored while a request is in progress
    // (the handshake of the scan excepted: nothing sends while the link is down).
    bool senderHeldOff() const;

    // ---- model ----
    ParamTables tables;
    quint8 GroupMode = 0;
    quint8 CurrentGroup = 0;
    qint16 SuppressSend = 0;
    qint16 StripMouseX = 0;
    qint16 StripMouseY = 0;
    QStringList GroupButtonTops;
    quint8 MusicMemory = 0, MicMemory = 0, Mic3Memory = 0, EffectProgram = 0;
    qint16 Mic3PageShown = 0;

    // ---- controls (Form_Load) ----
    std::array<C_ScrollBar *, 34> C_ScrollBar7 {};
    std::array<C_ScrollBar *, 8> C_ScrollBar1 {};
    std::array<C_ScrollBar *, 9> C_ScrollBar6 {};
    std::array<C_ScrollBar *, 11> C_ScrollBar3 {};
    std::array<C_ScrollBar *, 13> C_ScrollBar2 {};
    std::array<C_ScrollBar *, 3> C_ScrollBar4 {};
    C_FlagBar *C_FlagBar3 = nullptr; // EFF IN C
    C_FlagBar *C_FlagBar2 = nullptr; // SUB Invert
    QLabel *Label6 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Frame1 = nullptr, *Frame3 = nullptr, *Frame2 = nullptr;
    std::array<QLabel *, 4> MusicPic {};
    QLabel *MicPic1 = nullptr, *MicPic2 = nullptr;
    std::array<QLabel *, 2> KTVPic {};
    std::array<QLabel *, 2> EFFPic {};
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    C_ComboBox *C_ComboBox1 = nullptr, *C_ComboBox2 = nullptr, *C_ComboBox4 = nullptr, *C_ComboBox3 = nullptr;
    std::array<C_Option *, 4> C_Option1 {};
    std::array<C_Option *, 2> C_Option4 {};
    std::array<C_Option *, 2> C_Option2 {};
    QLabel *Label7 = nullptr;
    std::array<QLineEdit *, 16> Text1 {};  // no 11, 13, 14
    std::array<QScrollBar *, 16> VScroll1 {};
    std::array<QLabel *, 9> Label1 {};
    std::array<QLabel *, 3> Label2 {};
    std::array<C_OptionEx *, 11> C_OptionEx1 {};
    std::array<C_OptionEx *, 4> C_OptionEx2 {};
    C_FlagBar *C_FlagBar4 = nullptr; // FBX
    QLabel *Label8 = nullptr;
    C_FlagBar *C_FlagBar1 = nullptr; // EX
    C_OptionEx *Check1 = nullptr;    // save mode
    std::array<C_OptionEx *, 3> C_OptionEx3 {};
    std::array<C_Button *, 4> C_Button1 {};
    C_ProgressBar *C_ProgressBar1 = nullptr;
    QLabel *Label4 = nullptr; // link status
    QLabel *Label5 = nullptr; // model name
    StripPicture *Picture8 = nullptr; // normal-mode strip
    StripPicture *Picture7 = nullptr; // group-mode strip
    QTimer Timer1;                    // key selector back to natural

    QPointer<CommIndicator> traceWindow;

    // ---- start-setting boxes ----
    void VScroll1_Change(int i);
    void Text1_Change(int i);
    // Returns false when the key character is to be discarded.
    bool Text1_KeyPress(int i, QChar c);
    bool CommitStartLimit(int i);
    // The master-volume clamp: a section's master fader is lowered to the
    // number in its Max box as shown, committed or not, and never raised.
    // Without a number there it is clamped to the committed maximum, or the
    // clamp fails (returns false).
    enum class WithoutMaxNumber { ClampToCommitted, Fail };
    bool clampMasterVolume(int section, WithoutMaxNumber without);
    // Section k's Min and Max boxes as the start-setting rules take them.
    StartLimitPair startLimitPair(int section) const;
    // Sets spin box i; false (nothing changed) when v is outside its range.
    bool setStartSpin(int i, int v);
    bool setStartLimitText(int i, const QString &text); // text, then CommitStartLimit
    bool setStartSpinAndChange(int i, int v);           // spin box, then VScroll1_Change
    bool startBoxCommitted(int i) const;
    // Shows or hides text box i with its spin box.
    void setStartBoxVisible(int i, bool visible);

    // ---- factory reset and fader refresh ----
    void LoadFactoryDefaults(qint16 effectsOnly);
    void RefreshFaders();

    // ---- sub-pages ----
    void ShowMusicPage(int p);
    void ShowEffectPage(int p);
    int effectPage() const;
    void C_Option1_Click(int index);
    void C_Option2_Click(int index);
    void C_Option4_Click(int index);
    // Normal mode: the memory list and start box of MIC3, or those of MIC1/2.
    void showMicSelectors(bool mic3);

    // ---- work modes and groups ----
    void SwitchWorkMode(qint16 &sendToDevice);
    void SelectGroup(quint8 &group, qint16 &sendToDevice);
    void Picture8_MouseMove(int x, int y);
    void Picture7_MouseMove(int x, int y);
    void Picture8_Click();
    void Picture7_Click();

    // ---- memory selection ----
    void C_ComboBox1_Click(int listIndex);
    void C_ComboBox2_Click(int listIndex);
    void C_ComboBox4_Click(int listIndex);
    void C_ComboBox3_Click(int listIndex);
    // Sends every used cell of a row as set frames; false at the first failure.
    bool sendRowCells(ParamTable table, quint8 slot);

    // ---- live changes ----
    void BandFaderScroll(ParamTable table, C_ScrollBar *fader, int index);
    void C_ScrollBar4_Scroll(int index);
    void C_FlagBar3_Click();
    void C_FlagBar2_Click();

    // ---- bottom panel ----
    void Check1_Click();
    void C_OptionEx3_Click(int index);
    void C_OptionEx2_Click(int index);
    void C_OptionEx1_Click(int index);
    void Timer1_Timer();
    void C_FlagBar1_Click();
    void C_FlagBar4_Click();
    void KeyToNatural();
    // Index of the first input button that is on, 4 when none is.
    int inputSource() const;
    void setInputSource(int b);

    // ---- bulk operations and profiles ----
    void C_Button1_Click(int index);
    void ReadAllFromDevice();
    void UploadAllToDevice();
    void SyncAfterConnect();
    void ExportProfile();
    void ImportProfile();
    // The profile dialogs: the chosen path, or the empty text when cancelled;
    // and the beep of a failed save (overridable in tests).
    virtual QString ShowOpenProfileDialog();
    virtual QString ShowSaveProfileDialog();
    virtual void beep();

    // ---- shell ----
    void showTraceWindow();
    void showPortDialog();
    // Message boxes with the program's title (overridable in tests).
    virtual void showMessage(const QString &text, QMessageBox::Icon icon);
    virtual bool askYesNo(const QString &text);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Form_Initialize();
    void setStatusText(const QString &text);
    void createControls();
    void Form_Load();
    void selectMemory(ParamTable table, quint8 item, quint8 &memory, int listIndex);
    bool takesInput(const QWidget *w) const;

    int DragStartX = 0;
    int DragStartY = 0;
    bool WindowDragging = false;
};
