#pragma once
// In-place editing of the group tree's labels. The tree asks before an
// edit starts (a false answer cancels it) and is given the text typed when
// it ends (its answer tells whether the item takes the text).
#include <QStyledItemDelegate>
#include <functional>

class TreeLabelDelegate : public QStyledItemDelegate {
public:
    using BeforeEdit = std::function<bool(const QModelIndex&)>;
    using AfterEdit = std::function<bool(const QModelIndex&, const QString&)>;

    TreeLabelDelegate(BeforeEdit before, AfterEdit after, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    BeforeEdit before_;
    AfterEdit after_;
};
