#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace pomelk {

class MediaDevice;

// The invisible player of the alarm sound, over the system's own sound service, which it loads
// on the first Open: SDL2_mixer on Linux, the media control interface on Windows. Every call
// runs to its end on the calling thread except the sound itself; only Open reports a failure.
class TMediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // The file the next Open loads.
    void setFileName(const QString& fileName);

    // Stops the sound and releases the file and the audio device, if open.
    void Close();

    // Closes, then opens the audio device and loads the file. Throws EMediaError with the
    // library's text when either fails, and the player stays closed.
    void Open();

    // Starts the loaded file from its beginning and returns while it sounds. Does nothing
    // when closed.
    void Play();

private:
    QString fileName_;
    std::unique_ptr<MediaDevice> device_;
};

} // namespace pomelk
