// The group tree and the default-group list.
#include <QComboBox>

#include "core/zlGroupingClass.h"
#include "mainwindow/frmMain.h"

void frmMain::AddTree()
{
}

void frmMain::SelectZu(int32_t)
{
}

void frmMain::ShowDefZu()
{
    const int32_t zu = Grouping().Defzu;
    if (zu >= 1 && zu <= CmbDefZu->count())
        CmbDefZu->setCurrentIndex(zu - 1);
}
