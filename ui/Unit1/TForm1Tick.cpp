// The five-second tick on screen: the two time labels, the alarm sound and the alarm message.
#include "TForm1.h"
#include "platform/MessageBoxes.h"
#include "platform/TMediaPlayer.h"
#include "ui/Unit1/DisplayLabel.h"

#include <QFileInfo>

namespace pomelk {

void TForm1::Timer1Timer() {
    // Every change is made before a box opens: ticks go on inside the box and must find the
    // state complete.
    const TickPlan plan = gameClock_.tick(context_.elapsed(), Timer1->interval());
    if (plan.refreshing) {
        lbl_A->setCaption(plan.alarmText);
        setAlarmLabelsEnabled(plan.alarmLabelsEnabled);
    }
    lbl_T->setCaption(plan.gameText);
    if (!plan.alarmFires)
        return;
    if (plan.soundWanted)
        playAlarmSound();
    ShowMessage(QStringLiteral("お時間ですよ！"));
}

void TForm1::playAlarmSound() {
    const QString path = context_.files.alarmSoundPath();
    if (!QFileInfo(path).isFile()) {
        ShowMessage(QStringLiteral("「AlarmSound.mp3」が見つかりません"));
        return;
    }
    MediaPlayer1->setFileName(path);
    MediaPlayer1->Close();
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

} // namespace pomelk
