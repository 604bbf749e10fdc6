#pragma once
// The application object: title, the windows it owns, the run loop.

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TApplication {
public:
    // Needs a QApplication to exist; becomes the global Application.
    TApplication();
    // Destroys the windows, the last created first.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }

    // Creates one window and stores it in its global; the first becomes the main window.
    template <class Form>
    void CreateForm(Form*& global)
    {
        auto form = std::make_unique<Form>();
        global = form.get();
        Adopt(std::move(form), [&global] { global = nullptr; });
    }

    // Shows the main window and dispatches events until Terminate or the main
    // window is closed.
    void Run();
    // Requests the end of the run; the current handler runs to its end first.
    void Terminate();
    // True once the end of the run has been requested.
    bool Terminated() const { return terminated_; }

    QWidget* MainForm() const;

private:
    // forget clears the window's global when the window is destroyed.
    void Adopt(std::unique_ptr<QWidget> form, std::function<void()> forget);

    struct OwnedForm {
        std::unique_ptr<QWidget> form;
        std::function<void()> forget;
    };

    std::string title_;
    std::vector<OwnedForm> forms_;
    bool terminated_ = false;
    QPointer<QEventLoop> runLoop_;
};

// The live application object, or nullptr outside its lifetime.
extern TApplication* Application;

}  // namespace vcl
