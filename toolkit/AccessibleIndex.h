#pragma once

class QAccessibleInterface;
class QWidget;

// The letter index of a table as assistive clients read it: a node named "Bogstavindeks" whose
// children are its letters, each pressed as a tap on it.
QAccessibleInterface* makeAccessibleIndex(QWidget* index);
