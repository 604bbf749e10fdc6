#pragma once
// The application object: title, the windows it owns, the run loop.

#include <QWidget>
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
        Adopt(std::move(form));
    }

    // Shows the main window and dispatches events until Terminate or the main
    // window is closed.
    void Run();
    // Requests the end of the run; the current handler runs to its end first.
    void Terminate();

    QWidget* MainForm() const;

private:
    void Adopt(std::unique_ptr<QWidget> form);

    std::string title_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The live application object, or nullptr outside its lifetime.
extern TApplication* Application;

}  // namespace vcl
