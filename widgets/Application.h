#pragma once
// The application object: title, the windows it owns, the run loop.

#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace widgets {

class Application;

// The global through which the program reaches one of its windows, made the first
// time anyone reaches it: a window the user never opens costs nothing when the
// program starts. Once the application has gone it is nullptr, as a plain global.
template <class Form>
class DeferredWindow {
public:
    Form* operator->() const { return Get(); }
    operator Form*() const { return Get(); }

    // Making the window on first use does not change what the global stands for.
    Form* Get() const
    {
        if (form_ == nullptr && make_)
            std::exchange(make_, nullptr)();  // a window reaching its own global while made finds none
        return form_;
    }

private:
    friend class Application;
    mutable Form* form_ = nullptr;
    mutable std::function<void()> make_;
};

class Application {
public:
    // Needs a QApplication to exist; becomes Application::Current().
    Application();
    // Destroys the windows, the last created first.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Initialize();
    void SetTitle(const std::string& title);
    // The program's icon, for the title bar of every window and the taskbar.
    void SetIcon(const QIcon& icon) { icon_ = icon; }
    const std::string& Title() const { return title_; }

    // Creates one window and stores it in its global; the first becomes the main window.
    template <class Form>
    void CreateForm(Form*& global)
    {
        auto form = std::make_unique<Form>();
        global = form.get();
        Adopt(std::move(form), [&global] { global = nullptr; });
    }

    // As above, but the window is made when its global is first used; it still takes
    // its place in the order in which the windows go. Not for the main window, which
    // is shown at once.
    template <class Form>
    void CreateForm(DeferredWindow<Form>& global)
    {
        const std::size_t place = Reserve([&global] {
            global.form_ = nullptr;
            global.make_ = nullptr;
        });
        global.make_ = [this, place, &global] {
            auto form = std::make_unique<Form>();
            global.form_ = form.get();
            Fill(place, std::move(form));
        };
    }

    // Shows the main window and dispatches events until Terminate or the main
    // window is closed.
    void Run();
    // Requests the end of the run; the current handler runs to its end first.
    void Terminate();
    // True once the end of the run has been requested.
    bool Terminated() const { return terminated_; }

    QWidget* MainForm() const;

    // The live application object, or nullptr outside its lifetime.
    static Application* Current() { return current_; }

private:
    // forget clears the window's global when the window is destroyed.
    void Adopt(std::unique_ptr<QWidget> form, std::function<void()> forget);
    // A place for a window made later, in the order of creation.
    std::size_t Reserve(std::function<void()> forget);
    void Fill(std::size_t place, std::unique_ptr<QWidget> form);

    struct OwnedForm {
        std::unique_ptr<QWidget> form;
        std::function<void()> forget;
    };

    std::string title_;
    QIcon icon_;
    std::vector<OwnedForm> forms_;
    bool terminated_ = false;
    QPointer<QEventLoop> runLoop_;
    static Application* current_;
};

}  // namespace widgets
