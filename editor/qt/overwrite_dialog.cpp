/*
 * Asks what to do when a copy's destination already exists, offering one radio button per
 * overwrite rule and a keep-asking check box. OK and 中止 close the dialog. ask runs it modally and
 * packs the choice into a CopyQueryAnswer.
 */
#include "editor/qt/overwrite_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

struct RuleChoice {
  unsigned rule;
  const char* label;  // UTF-8
};

// The offered rules, the safe one first and checked.
constexpr RuleChoice kRuleChoices[] = {
    {kCopyNeverOverwrite, "上書きしない"},
    {kCopyOverwriteIfNewer, "コピー元が新しい場合だけ上書きする"},
    {kCopyAlwaysOverwrite, "常に上書きする"},
};

}  // namespace

OverwriteDialog::OverwriteDialog(const FCString& source, const FCString& destination,
                                 QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("ファイルの上書き確認"));
  auto* layout = new QVBoxLayout(this);
  auto* paths = new QLabel(QStringLiteral("コピー先のファイルは既に存在します。\n\nコピー元: %1\n"
                                          "コピー先: %2")
                               .arg(toQt(source), toQt(destination)),
                           this);
  paths->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(paths);

  rules_ = new QButtonGroup(this);
  for (const RuleChoice& choice : kRuleChoices) {
    auto* radio = new QRadioButton(QString::fromUtf8(choice.label), this);
    // The rule value itself is the button id, so checkedId later yields the rule directly.
    rules_->addButton(radio, static_cast<int>(choice.rule));
    layout->addWidget(radio);
  }
  // The first button belongs to the first entry of kRuleChoices, never overwrite.
  rules_->buttons().front()->setChecked(true);

  keepAsking_ = new QCheckBox(QStringLiteral("次のファイルでも確認する"), this);
  keepAsking_->setObjectName(QStringLiteral("keepAsking"));
  keepAsking_->setChecked(true);
  layout->addWidget(keepAsking_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QPushButton* stop = buttons->addButton(QStringLiteral("中止"), QDialogButtonBox::RejectRole);
  stop->setObjectName(QStringLiteral("stop"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

CopyQueryAnswer OverwriteDialog::ask() {
  // 中止 or closing gives never overwrite with keep asking off; the third member is true only here.
  if (exec() != QDialog::Accepted) return {kCopyNeverOverwrite, false, true};
  // One radio is checked from the start and the exclusive group keeps one checked, so checkedId is
  // always one of the rule values.
  return {static_cast<unsigned>(rules_->checkedId()), keepAsking_->isChecked(), false};
}

}  // namespace yumetsu
