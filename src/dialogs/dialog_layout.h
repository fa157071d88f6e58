#pragma once
// Small builders the dialogs share: a label that gives its control the access key,
// and a list of choices from string-table entries.
#include <QComboBox>
#include <QLabel>
#include <initializer_list>

#include "platform/qt/qt_text.h"

inline QLabel* Buddy(int id, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(StringTableText(id), parent);
    label->setBuddy(control);
    return label;
}

inline QComboBox* ChoiceList(QWidget* parent, std::initializer_list<int> ids) {
    auto* list = new QComboBox(parent);
    for (int id : ids) list->addItem(StringTableText(id));
    return list;
}
