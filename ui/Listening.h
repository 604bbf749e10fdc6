#pragma once
// The play buttons of one window. Each plays its own file from the start; while that
// file plays, its caption tells how far it has come against its length, and a press
// stops it. One player serves every window, so playing one file stops the other.

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/Player.h"
#include "ui/Language.h"
#include "widgets/Controls.h"

namespace ui {

// What a window shows beside its buttons: the file that plays, or why nothing could.
struct ListeningNews {
    std::optional<std::size_t> playing;  // the button whose file plays
    std::string file;                    // its path
    std::optional<std::size_t> failed;   // the button whose file could not be played
    std::string problem;                 // why, in a few English words
};

class Listening : public QObject {
    Q_OBJECT
public:
    // tell is called whenever the news changes.
    Listening(audio::Player& player, std::function<void(const ListeningNews&)> tell, QObject* parent);

    // A button that plays the file `source` names at the moment it is pressed; no file
    // (an empty name) plays nothing. Its caption is the row's, in the language set
    // last, whenever it plays nothing. Returns the button's number for the news.
    std::size_t Add(widgets::Button* button, const Caption& caption, std::function<std::string()> source);

    // Stops what this window plays and returns once the file is closed: before the
    // file work, when the selection changes, when the window closes.
    void Stop();
    void ApplyLanguage(Language language);

private:
    struct PlayButton {
        widgets::Button* button;
        Caption caption;
        std::function<std::string()> source;
    };

    void OnPressed(std::size_t button);
    // Follows the player while a file of this window plays.
    void Follow();
    void ShowIdle(std::size_t button);

    audio::Player& player_;
    std::function<void(const ListeningNews&)> tell_;
    std::vector<PlayButton> buttons_;
    std::optional<std::size_t> playing_;
    Language language_ = Language::English;
    QTimer follow_;
};

}  // namespace ui
