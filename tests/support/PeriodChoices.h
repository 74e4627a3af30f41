#pragma once
// Walks the period choices of a form that has them on two sides ("optFromMode"/"optToMode" and
// "cbxFromType"/"cbxToType"), as the entry search and the batch dialog do: both sides set to a date
// period, then every period type of each side, with `look` called after each step.

#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// The option buttons of a mode field, in their order.
inline QList<QRadioButton*> modeButtons(ui::QtFormDialog& window, const char* name)
{
    return window.fields()->editor(QString::fromLatin1(name))->findChildren<QRadioButton*>();
}

inline void walkPeriodTypes(ui::QtFormDialog& window, const std::function<void(const QString&)>& look)
{
    modeButtons(window, "optToMode")[1]->click();
    modeButtons(window, "optFromMode")[1]->click();
    look(QStringLiteral("Datum"));
    for (const char* side : {"cbxFromType", "cbxToType"}) {
        auto* types = qobject_cast<QComboBox*>(window.fields()->editor(QString::fromLatin1(side)));
        ASSERT_TRUE(types) << side;
        for (int i = 0; i < types->count(); ++i) {
            types->setCurrentIndex(i);
            emit types->activated(i);
            look(QStringLiteral("%1 %2").arg(QString::fromLatin1(side), types->itemText(i)));
        }
    }
}

} // namespace testsupport
