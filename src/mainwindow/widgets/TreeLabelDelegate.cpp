/*
 * Forwards the two edit callbacks to the standard delegate: before_ can veto creating the editor,
 * and after_ can veto storing the typed text. An empty callback allows the step.
 */
#include "mainwindow/widgets/TreeLabelDelegate.h"

#include <QLineEdit>

TreeLabelDelegate::TreeLabelDelegate(BeforeEdit before, AfterEdit after, QObject* parent)
    : QStyledItemDelegate(parent)
    , before_(std::move(before))
    , after_(std::move(after))
{
}

QWidget* TreeLabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (before_ && !before_(index))
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TreeLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A non-line-edit editor yields an empty string for after_.
    const QString text = line ? line->text() : QString();
    if (after_ && !after_(index, text))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}
