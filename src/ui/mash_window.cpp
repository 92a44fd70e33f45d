/*
 * Builds the mash window over app_.mash() and app_.mashForm(): a rests table edited cell by cell,
 * five typical-rest buttons, five load/store pairs for saved schemes, the chart image and a
 * comment memo. Commands pass through Handle, which raises handling_, runs the command through
 * CallModel, records whether it ran to its end, and usually calls Refresh. Refresh updates the
 * binder, the table model, the chart and the memo. event() runs FormActivate on each activation
 * except one while a command runs or the one that follows an error box this window raised.
 */
#include "ui/mash_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "chartpaint/chart_painter.h"
#include "platform/number_text.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/qt_text.h"
#include "ui/table_look.h"
#include "ui/tool_window.h"

namespace zy::ui {

namespace {

// The rests' cell editor: digits only; Enter draws the chart and closes the editor.
class RestDelegate : public CellDelegate {
 public:
  RestDelegate(Application& app, MashWindow* window) : CellDelegate(window), app_(app), window_(window) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Model rows are numbered one past the view's, so view row 0 is model row 1; Grid1Click uses
    // the same shift.
    int col = index.column(), row = index.row() + 1;
    Application& app = app_;
    MashWindow* window = window_;
    auto* filter = new KeyFilter(
        editor,
        [&app, window, editor, col, row](const std::string&, char32_t key) {
          char32_t result = kKeyRefused;
          window->Handle(
              [&] {
                // The cell is written first, so Grid1KeyPress sees the text just typed.
                app.mash().rests.SetCell(col, row, editor->text().toStdString());
                result = app.mashForm().Grid1KeyPress(key);
              },
              key == kKeyEnter);  // Enter drew the chart
          return result;
        },
        [&app, editor, col, row] { app.mash().rests.SetCell(col, row, editor->text().toStdString()); });
    filter->setPassEnter(true);
    return editor;
  }

 private:
  Application& app_;
  MashWindow* window_;
};

}  // namespace

MashWindow::MashWindow(Application& app, QWidget* main) : app_(app) {
  setObjectName("Form2zatir");
  setWindowTitle(Q(kMashWindowCaption));
  MashForm& form = app_.mashForm();

  view_ = new QTableView;
  view_->setObjectName("Grid1");
  view_->setAccessibleName("Паузы затирания");
  model_ = new GridModel(&app_.mash().rests, false, this);
  model_->setLook([](int col, int row) {
    CellLook look;
    // Every second row after the header, rows 2, 4, 6 and so on, gets the field background.
    if (row > 0 && row % 2 == 0) {
      look.background = kFieldBackground;
      look.text = kBlack;
    }
    if (col == mash_col::kDelete) look.text = kDeleteMarkColour;
    return look;
  });
  view_->setModel(model_);
  view_->setItemDelegate(new RestDelegate(app_, this));
  SetUpTableLook(view_, 21);
  view_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (size_t c = 0; c < app_.mash().rests.widths.size(); ++c)
    view_->setColumnWidth(static_cast<int>(c), app_.mash().rests.widths[c]);
  FitHeaderFont(view_);
  // 30 + 75 × 3 + 22 = 277 pixels.
  view_->setFixedWidth(30 + 75 * 3 + 22);
  connect(view_, &QTableView::clicked, this,
          [this](const QModelIndex& i) { Handle([&] { app_.mashForm().Grid1Click(i.column(), i.row() + 1); }); });

  auto* typical = new QGroupBox(Q(kTypicalRestsGroup));
  auto* typicalLayout = new QVBoxLayout(typical);
  // k runs from 1 to 5, and kTypicalRests is indexed by k − 1.
  for (int k = 1; k <= 5; ++k) {
    auto* b = new QPushButton(Q(kTypicalRests[static_cast<size_t>(k - 1)].caption));
    b->setObjectName(QString("SpeedButton%1").arg(k));
    connect(b, &QPushButton::clicked, this, [this, k] { Handle([&] { app_.mashForm().AddTypicalRest(k); }); });
    typicalLayout->addWidget(b);
  }
  typicalLayout->addStretch(1);

  auto* saved = new QGroupBox(Q(kSavedSchemesGroup));
  auto* savedLayout = new QGridLayout(saved);
  for (int k = 1; k <= 5; ++k) {
    auto* load = new QPushButton;
    // Load buttons are named Button1–5 and store buttons Button6–10; both pass the same scheme
    // number k.
    load->setObjectName(QString("Button%1").arg(k));
    load->setMinimumWidth(170);
    connect(load, &QPushButton::clicked, this, [this, k] { Handle([&] { app_.mashForm().LoadScheme(k); }); });
    auto* store = new QPushButton;
    store->setObjectName(QString("Button%1").arg(k + 5));
    connect(store, &QPushButton::clicked, this, [this, k] { Handle([&] { app_.mashForm().StoreScheme(k); }); });
    savedLayout->addWidget(load, k - 1, 0);
    savedLayout->addWidget(store, k - 1, 1);
  }
  savedLayout->setRowStretch(5, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(view_);
  top->addWidget(typical, 1);
  top->addWidget(saved, 1);

  auto* note = new QLabel(Q(kMashNote));
  note->setEnabled(false);

  chart_ = new QLabel;
  chart_->setObjectName("Image1");
  chart_->setFixedSize(kChartWidth, kChartHeight);
  chart_->setAccessibleName("График затирания");
  comment_ = new QPlainTextEdit;
  comment_->setObjectName("Memo1");
  comment_->setFixedSize(400, kChartHeight);
  comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* commentCaption = new QLabel(Q(kMashCommentCaption));
  commentCaption->setBuddy(comment_);
  connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
    QString text = comment_->toPlainText();
    std::vector<std::string> lines;
    // An empty memo gives no lines at all rather than one empty line.
    if (!text.isEmpty())
      for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    app_.mash().comment = std::move(lines);
  });
  auto* commentBox = new QVBoxLayout;
  commentBox->addWidget(commentCaption);
  commentBox->addWidget(comment_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chart_, 0, Qt::AlignBottom);
  bottom->addStretch(1);
  bottom->addLayout(commentBox);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(top, 1);
  layout->addWidget(note);
  layout->addLayout(bottom);

  binder_ = std::make_unique<ControlBinder>(form.controls(), this);
  MakeToolWindow(this, main, kClientWidth, kClientHeight);
  Refresh();
}

MashWindow::~MashWindow() = default;

void MashWindow::Handle(const std::function<void()>& handler, bool refresh) {
  bool ranToTheEnd = false;
  // handling_ keeps activations during the command from running FormActivate.
  handling_ = true;
  CallModel(
      app_, this,
      [&] {
        handler();
        ranToTheEnd = true;
      },
      [this, &ranToTheEnd, refresh] {
        handling_ = false;
        // If the handler stopped early, focus returning afterward is treated as coming back from
        // an error box.
        backFromBox_ = !ranToTheEnd;
        if (refresh) Refresh();
      });
}

void MashWindow::Refresh() {
  binder_->Refresh();
  model_->Refresh();
  chart_->setPixmap(QPixmap::fromImage(PaintMashChart(app_.mash().chart)));
  QStringList lines;
  for (const std::string& line : app_.mash().comment) lines << QString::fromStdString(line);
  QString text = lines.join('\n');
  // The memo is rewritten only when its text differs. The blocker stops setPlainText from firing
  // textChanged and writing the same lines back into the model.
  if (comment_->toPlainText() != text) {
    QSignalBlocker block(comment_);
    comment_->setPlainText(text);
  }
}

bool MashWindow::event(QEvent* e) {
  // The focus coming back from an error box this window raised is no new
  // activation: drawing a chart that stops on a bad rest again would raise
  // the box again, without end.
  if (e->type() == QEvent::WindowActivate && !handling_ && !std::exchange(backFromBox_, false))
    Handle([&] { app_.mashForm().FormActivate(); });
  // std::exchange clears backFromBox_ as it reads it, so only the one activation right after the
  // box is skipped.
  return QWidget::event(e);
}

void MashWindow::closeEvent(QCloseEvent* event) {
  // FormClose runs with no after-step; the close is accepted whatever the command did.
  CallModel(app_, this, [&] { app_.mashForm().FormClose(); });
  event->accept();
}

}  // namespace zy::ui
