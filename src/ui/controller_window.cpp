/*
 * Builds the controller export window over `app.controllerForm()`: a preview table fed from
 * `form.preview`, fields that write back into the form, link labels and command buttons. Plain
 * buttons go through `Handle`, which calls into the model and then refreshes. Network commands go
 * through `Start`, which prepares a request through the model, then `Send`, which runs it on a
 * `jthread`, then `Finished`, which is posted back to the GUI thread. The `generation_` counter
 * drops answers that arrive after the window was closed, and `closeEvent` abandons running
 * requests. `ControlBinder` is built only after every named widget exists, because it finds them
 * by `objectName`.
 */
#include "ui/controller_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "controllers/controller_recipe.h"
#include "ui/control_binder.h"
#include "ui/model_door.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zy::ui {

namespace {

// The same height sets each row and the table's fixed height: 23 × `kPreviewRows` plus the two
// frame edges.
constexpr int kPreviewRowHeight = 23;

QPushButton* Button(const QString& caption, const QString& name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

}  // namespace

// Only the display role has data; cells come from `grid_` in (column, row) order.
QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return QString::fromStdString(grid_->Cell(index.column(), index.row()));
}

// A full reset makes views re-read `rowCount` and `columnCount`, so a grid whose shape changed is
// shown whole.
void PreviewModel::Refresh() {
  beginResetModel();
  endResetModel();
}

ControllerWindow::ControllerWindow(Application& app, Shell& shell, QWidget* main) : app_(app), shell_(shell) {
  setObjectName("Form2duino");
  setWindowTitle(Q(kControllerWindowCaption));
  Form2duino& form = app_.controllerForm();

  view_ = new QTableView;
  view_->setObjectName("Grid1");
  view_->setAccessibleName("Что получит Kettlenet");
  model_ = new PreviewModel(&form.preview, this);
  view_->setModel(model_);
  view_->horizontalHeader()->hide();
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(kPreviewRowHeight);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int widths[] = {80, 70, 70};
  for (int c = 0; c < 3; ++c) view_->setColumnWidth(c, widths[c]);
  // The widths total 220, so with a frame width of 1 the table is 222 wide and shows every column
  // without scroll bars.
  view_->setFixedSize(80 + 70 + 70 + 2 * view_->frameWidth(),
                      kPreviewRowHeight * kPreviewRows + 2 * view_->frameWidth());

  QLineEdit* name = TextField(form.name, "Edit1name");
  name->setMaxLength(kRecipeNameLength);
  name->setFixedWidth(170);
  name->setPlaceholderText("Название");
  name->setToolTip("Название рецепта на Kettlenet, не длиннее 15 символов");
  auto* slot = new QComboBox;
  slot->setObjectName("ComboBox1nr");
  slot->setFixedWidth(170);
  // `activated` fires only on the brewer's choice, not on `ApplyControl`'s `setCurrentIndex`, so
  // it stores both the index and the chosen text in `f.slot` without a feedback loop.
  connect(slot, qOverload<int>(&QComboBox::activated), this, [this, slot](int i) {
    Form2duino& f = app_.controllerForm();
    f.slot.itemIndex = i;
    f.slot.text = slot->itemText(i).toStdString();
  });
  QLineEdit* address = TextField(form.address, "Edit2ip");
  address->setPlaceholderText("192.168.1.10");
  address->setToolTip("ip адрес или имя устройства, при необходимости с портом: 192.168.1.10:8080");
  QPushButton* check = Button("Проверить соединение", "Button4");
  auto* addressRow = new QHBoxLayout;
  address->setFixedWidth(170);
  addressRow->addWidget(address);
  addressRow->addWidget(check);
  addressRow->addStretch(1);
  auto* note = new QLabel("* можно задать в параметрах");
  note->setEnabled(false);

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignLeft);
  fields->setVerticalSpacing(8);
  fields->addRow("Название рецепта", name);
  fields->addRow("Номер рецепта", slot);
  fields->addRow("ip адрес устройства*", addressRow);
  // The field is a layout, so the label the form layout made for it gets `address` as its buddy,
  // for focus and accessibility.
  static_cast<QLabel*>(fields->labelForField(addressRow))->setBuddy(address);
  fields->addRow(QString(), note);

  QPushButton* send = Button("Отправить", "Button3");
  send->setToolTip("Записать рецепт в выбранную ячейку памяти Kettlenet");
  QPushButton* mash = Button("Затереть", "Button5");
  mash->setToolTip("Запустить затирание на Kettlenet");
  QPushButton* boil = Button("Варить", "Button6");
  boil->setToolTip("Запустить варку на Kettlenet");
  auto* commands = new QHBoxLayout;
  commands->addWidget(send);
  commands->addWidget(mash);
  commands->addWidget(boil);
  commands->addStretch(1);

  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  right->addSpacing(12);
  right->addLayout(commands);
  right->addStretch(1);

  auto* kettlenet = new QGroupBox("Kettlenet");
  auto* kettlenetLayout = new QHBoxLayout(kettlenet);
  kettlenetLayout->setSpacing(16);
  kettlenetLayout->addWidget(view_, 0, Qt::AlignTop);
  kettlenetLayout->addLayout(right, 1);

  QLineEdit* line = TextField(form.line, "Edit1");
  line->setAccessibleName("Строка рецепта Mashtron");
  line->setToolTip("Строка рецепта Mashtron");
  QPushButton* save = Button("Сохранить в файл", "Button1");
  auto* mashtron = new QGroupBox("Mashtron");
  auto* mashtronLayout = new QHBoxLayout(mashtron);
  mashtronLayout->addWidget(line, 1);
  mashtronLayout->addWidget(save);

  auto* left = new QVBoxLayout;
  left->setSpacing(12);
  left->addWidget(kettlenet, 1);
  left->addWidget(mashtron);

  auto* links = new QVBoxLayout;
  links->setSpacing(10);
  links->setContentsMargins(0, 18, 0, 0);
  for (const ControllerLink& link : kControllerLinks) {
    // The caption is HTML-escaped; the address goes into the link as it stands.
    auto* label = new QLabel("<a href=\"" + Q(link.address) + "\">" + Q(link.caption).toHtmlEscaped() + "</a>");
    label->setObjectName(Q(link.name));
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setToolTip(Q(link.address));
    // A `std::string` copy lets the lambda own the address it opens.
    std::string target(link.address);
    connect(label, &QLabel::linkActivated, this, [this, target] { shell_.Open(target); });
    links->addWidget(label);
  }
  links->addStretch(1);
  QPushButton* close = Button("Закрыть", "Button2");
  links->addWidget(close, 0, Qt::AlignRight);

  // Everything sits in `content_`, so `SetBusy` can disable it all with a single call while the
  // window's Escape shortcut keeps working.
  content_ = new QWidget;
  auto* contentLayout = new QHBoxLayout(content_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(16);
  contentLayout->addLayout(left, 1);
  contentLayout->addLayout(links);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(content_);

  connect(save, &QPushButton::clicked, this, [this] { Handle([&] { app_.controllerForm().Button1Click(); }); });
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });
  connect(send, &QPushButton::clicked, this, [this] { Start(KettlenetCommand::Upload); });
  connect(check, &QPushButton::clicked, this, [this] { Start(KettlenetCommand::Check); });
  connect(mash, &QPushButton::clicked, this, [this] { Start(KettlenetCommand::Mash); });
  connect(boil, &QPushButton::clicked, this, [this] { Start(KettlenetCommand::Boil); });
  // Escape closes the window even while a request keeps its fields disabled.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { this->close(); });

  // The binder is built only now, after every named widget exists, because it looks them up once
  // by name.
  binder_ = std::make_unique<ControlBinder>(form.controls(), this);
  MakeToolWindow(this, main, kClientWidth, kClientHeight);
  // The first `Refresh` fills the widgets from the model before the window is shown.
  Refresh();
}

ControllerWindow::~ControllerWindow() {
  // The workers post to this window: they end before it goes.
  for (Worker& w : workers_) w.thread.request_stop();
  workers_.clear();
}

void ControllerWindow::Refresh() {
  binder_->Refresh();
  model_->Refresh();
}

void ControllerWindow::Handle(const std::function<void()>& handler) {
  // The model call runs through `CallModel`, with `Refresh` as its follow-up.
  CallModel(app_, this, handler, [this] { Refresh(); });
}

void ControllerWindow::Start(KettlenetCommand command) {
  // Only one request runs at a time; clicks made while busy are ignored.
  if (busy_) return;
  // The request is prepared through the door; the rest runs only while the window lives.
  auto request = std::make_shared<std::optional<HttpRequest>>();
  CallModel(
      app_, this, [&] { *request = app_.controllerForm().Prepare(command); },
      [this, command, request] { Send(command, std::move(*request)); });
}

void ControllerWindow::Send(KettlenetCommand command, std::optional<HttpRequest> request) {
  Refresh();
  // Nothing is sent when preparing gave no request or the window is no longer visible.
  if (!request || !isVisible()) return;

  // Workers abandoned by an earlier close may still be finishing; the ended ones go.
  std::erase_if(workers_, [](const Worker& w) { return w.done->load(); });
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Each send gets a new generation; `Abandon` or a later send makes the older one stale.
  unsigned generation = ++generation_;
  HttpClient& http = app_.controllerForm().http();
  SetBusy(true);
  std::jthread thread([this, &http, command, generation, done,
                       request = std::move(*request)](std::stop_token stop) mutable {
    // The stop token goes into the request, so `request_stop` from `Abandon` or the destructor
    // reaches the client through `cancel`.
    request.cancel = stop;
    std::optional<std::string> failure;
    try {
      http.Send(request);
    } catch (const std::exception& e) {
      // An exception becomes the failure text; `nullopt` means the send succeeded.
      failure = e.what();
    }
    // Once a stop is requested, nothing is posted, since the window may be closing. The queued
    // call runs `Finished` on the GUI thread.
    if (!stop.stop_requested())
      QMetaObject::invokeMethod(
          this, [this, command, generation, failure] { Finished(command, generation, failure); }, Qt::QueuedConnection);
    done->store(true);
  });
  workers_.push_back({std::move(thread), done});
}

void ControllerWindow::Finished(KettlenetCommand command, unsigned generation,
                                const std::optional<std::string>& failure) {
  // Answers from an earlier generation are dropped here.
  if (generation != generation_) return;  // the window was closed meanwhile
  // Busy is cleared before the answer is handled, so the refresh that follows sees the fields
  // enabled again.
  SetBusy(false);
  Handle([&] { app_.controllerForm().Answer(command, failure); });
}

void ControllerWindow::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    // Focus is saved before `content_` is disabled, because disabling takes focus away. It is
    // restored only if that widget still exists and the window is visible.
    focusBefore_ = QApplication::focusWidget();
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
  content_->setEnabled(!busy);
  if (!busy && focusBefore_ && isVisible()) focusBefore_->setFocus();
}

void ControllerWindow::Abandon() {
  // Raising the generation drops any answer already queued; workers may still be running, but they
  // post nothing once stopped.
  ++generation_;
  for (Worker& w : workers_) w.thread.request_stop();
  SetBusy(false);
}

void ControllerWindow::closeEvent(QCloseEvent* event) {
  Abandon();
  // The model's close handler runs only after requests are abandoned, so no late answer reaches
  // the form afterwards.
  Handle([&] { app_.controllerForm().FormClose(); });
  event->accept();
}

}  // namespace zy::ui
