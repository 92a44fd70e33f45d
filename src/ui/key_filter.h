#pragma once
// Hands a line edit's keystrokes to a model's key filter and key-release
// handler, as the program always filtered its number fields.

#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace zy::ui {

// The key of a key press as the model's filters see it: the typed character,
// Backspace (8) or Enter (13); 0 for keys that type nothing (arrows, Delete, ...).
char32_t ModelKey(const QKeyEvent* event);

class KeyFilter : public QObject {
  Q_OBJECT
 public:
  // `press` gets the key and returns the key to enter (0 refuses it);
  // `release` runs after every key release, navigation keys included.
  using Press = std::function<char32_t(char32_t key)>;
  using Release = std::function<void()>;
  KeyFilter(QLineEdit* edit, Press press, Release release);

  // Whether Enter, after the model acted on it, still reaches the widget (a
  // table's editor then closes).
  void setPassEnter(bool pass) { passEnter_ = pass; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  Press press_;
  Release release_;
  bool passEnter_ = false;
};

}  // namespace zy::ui
