#pragma once

class QLineEdit;
class QWidget;

// A one-line edit that takes digits only, for scores.
QLineEdit *NewValueEdit(QWidget *parent);
