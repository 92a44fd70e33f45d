// libzymarta-webengine.so: the site recipe window's browser engine, loaded
// only when that window is first shown.

#include <QWebEngineView>

#include "ui/web_engine.h"

namespace zy::ui {
namespace {

// Wraps a QWebEngineView created as a child of the given parent; the destructor does not delete
// the view, so the view's lifetime follows that parent.
class EngineView : public WebEngine {
 public:
  explicit EngineView(QWidget* parent) : view_(new QWebEngineView(parent)) {
    // The connections capture this but have view_ as their context, so the destructor disconnects
    // them in case the view outlives this object.
    loaded_ = QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
      if (loadFinished) loadFinished();
    });
    printedConnection_ = QObject::connect(view_, &QWebEngineView::printFinished, view_, [this](bool) {
      // exchange empties printed_ before calling it, so each done runs once, and a printFinished
      // with no pending print does nothing.
      if (printed_) std::exchange(printed_, nullptr)();
    });
  }
  ~EngineView() override {
    QObject::disconnect(loaded_);
    QObject::disconnect(printedConnection_);
  }
  QWidget* widget() override { return view_; }
  void Load(const QUrl& url) override { view_->load(url); }
  QUrl Url() const override { return view_->url(); }
  void Print(QPrinter* printer, std::function<void()> done) override {
    // A second Print before the first has finished replaces the pending done.
    printed_ = std::move(done);
    view_->print(printer);
  }

 private:
  QWebEngineView* view_;
  std::function<void()> printed_;
  QMetaObject::Connection loaded_, printedConnection_;
};

}  // namespace
}  // namespace zy::ui

// The C linkage keeps the symbol's plain name, so the loader can resolve it by
// kCreateWebEngineSymbol; the caller owns the returned engine.
extern "C" Q_DECL_EXPORT zy::ui::WebEngine* zy_create_web_engine(QWidget* parent) {
  return new zy::ui::EngineView(parent);
}
