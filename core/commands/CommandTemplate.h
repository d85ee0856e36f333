#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Turns a custom command's text into the lines to send, before anything is sent.
//
// Parts are separated by ";". In each part, every "%d" asks for a parameter ("%d[prompt]"
// gives the prompt text), "%1" to "%20" repeat earlier answers, and "%f", "%o", "%g" take the
// name, owner and group of each selected row (one line per row). Answers and row fields are
// inserted once and never read as tokens again.
namespace commandtemplate {

constexpr int kMaxAnswers = 20;
inline const QString kDefaultPrompt = QStringLiteral("Enter Parameters");

struct Row {
    QByteArray name;  // as the server sent it
    QString owner;
    QString group;
};

struct Part {
    std::vector<QByteArray> lines;
    bool perRow = false;  // one line per selected row
};

struct Expanded {
    enum class Outcome {
        Ready,
        Cancelled,          // an empty answer: nothing is sent
        TooManyParameters,  // more than kMaxAnswers prompts
        Unsafe,             // a line would hold CR, LF or NUL
    };
    Outcome outcome = Outcome::Ready;
    std::vector<Part> parts;
    QString problem;  // why it is not Ready, for the console
};

// ask(prompt) returns the answer; empty means cancel.
using Ask = std::function<QString(const QString& prompt)>;

Expanded expand(const QString& commandText, const Ask& ask, const std::vector<Row>& selectedRows);

}
