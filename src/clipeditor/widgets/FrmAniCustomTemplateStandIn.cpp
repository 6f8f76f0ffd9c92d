// Stand-ins for the "模板填充" box and the template strip, until the step-fill
// controls land (their own file replaces this one). Without a box yet, the
// box is made on first use and takes the state the template asks for.
#include <QCheckBox>

#include "clipeditor/TemplateSet.h"
#include "clipeditor/widgets/FrmAniCustom.h"

void FrmAniCustom::ChkIsUseClick()
{
    TemplateSet& t = TemplateState();
    if (!ChkIsUse) {
        ChkIsUse = new QCheckBox(QStringLiteral("模板填充"), PicStyles);
        ChkIsUse->setObjectName(QStringLiteral("ChkIsUse"));
        ChkIsUse->move(4, 2);
        ChkIsUse->setChecked(t.TemplateActive);
        ChkIsUse->show();
        connect(ChkIsUse, &QCheckBox::clicked, this, [this] { ChkIsUseClick(); });
    }
    bool on = ChkIsUse->isChecked();
    if (on && !t.TemplateActive) {
        ChkIsUse->setChecked(false);
        on = false;
        ShowTemplateBrowser(1);
    }
    t.TemplateFill = on;
    PicTemplate->setVisible(on);
}

void FrmAniCustom::DrawTemplatePic()
{
    if (!ChkIsUse)
        ChkIsUseClick();
    Doc.DrawTemplatePic();
}
