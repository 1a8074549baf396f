// The lexer: one token at a time from SourceLine at LinePos.
#include "source.h"

#include "../driver/driver.h"

// Source text is cut into tokens here, one per NextToken call, starting after Lex.LinePos. The
// result is left in the shared Lex state, so a caller must use or copy it before the next call.
// UngetToken steps back over the token by its source length, which makes one token of lookahead
// possible. The Check functions then test whether a token's spelling is acceptable, since the
// scanner itself judges the kind mostly by the first character.
LexState Lex;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The character at 1-based position p of the line; 0 past the end.
char At(int32_t p) {
    const std::string& line = Lex.SourceLine;
    return (p >= 1 && static_cast<size_t>(p) <= line.size()) ? line[p - 1] : 0;
}

bool PastEnd(int32_t p) { return p < 1 || static_cast<size_t>(p) > Lex.SourceLine.size(); }

void Append(char c) {
    // Counted even when the text is already full, because UngetToken needs the number of source
    // characters, not the stored length.
    ++Lex.TokenLength;
    if (Lex.TokenRaw.size() < SourceLineCapacity) {
        Lex.TokenRaw += c;
        Lex.TokenText += Lower(c);
    }
    // The first character decides the kind unless the caller has set one already, as it does for
    // ".5". An opening quote sets none, so a string that is never closed ends as TkNone.
    if (Lex.TokenRaw.size() == 1 && Lex.TokenKind == TkNone) {
        if (c == '$') Lex.TokenKind = TkHex;
        else if (IsDigit(c)) Lex.TokenKind = TkDecimal;
        else if (IsLetter(c) || c == '_') Lex.TokenKind = TkName;
    }
}

void NumberRules() {
    if (Lex.TokenKind != TkDecimal) return;
    std::string& t = Lex.TokenText;
    if (!t.empty() && t.back() == 'h') {
        // A hex number beginning with a letter needs a leading 0 to be scanned as a number, and
        // that 0 is dropped: "0ffh" becomes "$ff", while "12h" becomes "$12". TokenLength keeps
        // the source count, 4 for "0ffh", so the token can still be put back.
        std::string hex = t[0] != '0' ? "$" + t.substr(0, t.size() - 1)
                                      : "$" + (t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string());
        t = Lex.TokenRaw = hex;
        Lex.TokenKind = TkHex;
    } else if (t.size() >= 2 && t[1] == 'x') {
        t = Lex.TokenRaw = "$" + t.substr(2);
        Lex.TokenKind = TkHex;
    }
}

} // namespace

bool EndsOperandField(char c) {
    switch (c) {
    case 0: case ' ': case '\t': case ':': case ';': case '\\': case '<': case '>': case '=': case '\'':
        return true;
    default:
        return false;
    }
}

namespace {

void Finish(bool delimiterTest = true) {
    // The blank case passes false because it has already set OperandEnds itself.
    if (delimiterTest && EndsOperandField(Lex.LookaheadChar)) Lex.OperandEnds = true;
    NumberRules();
}

void Stop() {
    // The character at LinePos belongs to the next token, so it is given back and becomes the
    // lookahead. At the end of the line this returns LinePos to the last character, and further
    // calls keep yielding an empty token.
    --Lex.LinePos;
    Lex.LookaheadChar = At(Lex.LinePos + 1);
    Finish();
}

} // namespace

void NextToken() {
    Lex.OperandEnds = false;
    Lex.TokenLength = 0;
    Lex.TokenKind = TkNone;
    Lex.LookaheadChar = 0;
    Lex.TokenText.clear();
    Lex.TokenRaw.clear();
    bool inString = false, escaped = false;
    if (Lex.LinePos < 0) Lex.LinePos = 0;

    for (;;) {
        ++Lex.LinePos;
        if (PastEnd(Lex.LinePos)) return Stop();
        const char c = At(Lex.LinePos);
        Lex.LookaheadChar = At(Lex.LinePos + 1);

        if (c == '"' && !escaped) {
            // A quote inside another token ends that token first: A"x" gives A and then "x". Both
            // quotes stay in the token text.
            if (!inString && Lex.TokenLength != 0) return Stop();
            Append(c);
            if (inString) {
                Lex.TokenKind = TkString;
                return Finish();
            }
            inString = true;
            escaped = false;
            continue;
        }
        if (inString) {
            // A backslash protects just the next character, so after two backslashes a quote still
            // closes the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            Append(c);
            continue;
        }
        if (c == '.') {
            // Only a decimal can take a point. In "1.2.3" the kind is already TkReal at the second
            // point, so the tokens are "1.2" and ".3".
            if (Lex.TokenKind == TkDecimal) {
                Lex.TokenKind = TkReal;
                Append(c);
                continue;
            }
            if (Lex.TokenLength == 0 && IsDigit(Lex.LookaheadChar)) {
                Lex.TokenKind = TkReal;
                Append(c);
                continue;
            }
        }
        // Neither character is ever consumed outside a string, so from here on each call returns
        // an empty token and ExpectEnd accepts the statement as finished.
        if (c == '\\' || c == '\'') return Stop();
        if (c == '<' || c == '>' || c == '=') {
            if (Lex.TokenLength != 0) return Stop();
            Lex.TokenKind = TkRelational;
            Append(c);
            // A leading "<" or ">" may take a second character, as in "<>" or ">=", but "=" stands
            // alone, so "=>" is two tokens.
            if (c != '=' && (Lex.LookaheadChar == '>' || Lex.LookaheadChar == '=')) {
                ++Lex.LinePos;
                Append(Lex.LookaheadChar);
                Lex.LookaheadChar = At(Lex.LinePos + 1);
            }
            return Finish();
        }
        if (c == ' ' || c == '\t') {
            if (Lex.TokenLength == 0) continue;
            // The blank is left unread so that LinePos stands on the token's last character, as
            // UngetToken requires. A tab is also reported as a blank in LookaheadChar.
            --Lex.LinePos;
            Lex.LookaheadChar = ' ';
            Lex.OperandEnds = true;
            return Finish(false);
        }
        if ((c == '(' || c == ')') && !Lex.ListMode) {
            if (Lex.TokenLength != 0) return Stop();
            Append(c);
            Lex.TokenKind = TkParen;
            return Finish();
        }
        if ((c == ',' && !Lex.ListMode) || c == ';' || c == ':' || c == '.') {
            if (Lex.TokenLength != 0) return Stop();
            Append(c);
            Lex.TokenKind = TkSeparator;
            return Finish();
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '&' || c == '|') {
            if (Lex.TokenLength != 0) return Stop();
            Append(c);
            Lex.TokenKind = TkOperator;
            return Finish();
        }
        // In list mode "A(3,4)" stays one token, because brackets and commas get past the tests
        // above and are appended here.
        if (Lex.ListMode) {
            Append(c);
            continue;
        }
        if (c == '$' || c == '_' || c == '@' || IsDigit(c) || IsLetter(c)) {
            Append(c);
            continue;
        }
        if (Lex.TokenLength != 0) return Stop();
        Append(c);
        Lex.TokenKind = TkOther;
        return Finish();
    }
}

void UngetToken() {
    // Valid once per token, since TokenLength is not cleared and a second call would step back
    // again. LookaheadChar means nothing until the next NextToken.
    Lex.LinePos -= Lex.TokenLength;
    Lex.LookaheadChar = 0;
}

namespace {
void Expect(const char* text) {
    NextToken();
    if (Lex.TokenText != text) SetError(ErrSyntax);
}
} // namespace

void ExpectComma() { Expect(","); }
void ExpectColon() { Expect(":"); }
void ExpectEquals() { Expect("="); }

bool ExpectEnd() {
    NextToken();
    if (Lex.TokenLength == 0) return true;
    SetError(ErrSyntax);
    return false;
}

void ReadMacroArgument() {
    Lex.TokenRaw.clear();
    Lex.TokenText.clear();
    Lex.TokenLength = 0;
    for (;;) {
        const int32_t p = Lex.LinePos + 1;
        if (PastEnd(p)) break;
        const char c = At(p);
        if (c == '\n') break;
        if (c == ',') {
            // A comma is an argument of its own only when it comes first: "AB,CD" is read as "AB",
            // "," and "CD" in three calls. Blanks and quotes are kept as ordinary characters.
            if (Lex.TokenLength == 0) {
                Lex.LinePos = p;
                Lex.TokenRaw = ",";
                Lex.TokenText = ",";
                Lex.TokenLength = 1;
            }
            break;
        }
        Lex.LinePos = p;
        Append(c);
    }
    Lex.TokenKind = TkNone;
}

bool CheckSymbolName(std::string_view name, std::string& cname) {
    cname.clear();
    if (name.empty() || name.size() > 28) return false;
    // In label context one to five digits form a line number, so "100" becomes "_LN100". Six
    // digits fall through and fail the letter test.
    if (Lex.LabelContext && name.size() <= 5 && IsDigit(name[0])) {
        for (char c : name)
            if (!IsDigit(c)) return false;
        cname = "_LN" + std::string(name);
        return true;
    }
    if (!IsLetter(name[0]) && name[0] != '_') return false;
    for (size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        // "$" is accepted only as the last character, so "A$" passes and "A$B" does not.
        if (c == '$' && i == name.size() - 1) continue;
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    }
    cname = std::string(name);
    return true;
}

bool CheckDecimal() {
    const std::string& t = Lex.TokenText;
    // Only the form is tested, not the value: ten nines pass.
    if (t.empty() || t.size() > 10) return false;
    for (char c : t)
        if (!IsDigit(c)) return false;
    return true;
}

bool CheckHex() {
    const std::string& t = Lex.TokenText;
    // Allows "$" and up to eight digits, which is 32 bits. The loop skips the "$" that NumberRules
    // or the source supplied.
    if (t.size() < 2 || t.size() > 9) return false;
    for (size_t i = 1; i < t.size(); ++i)
        if (!IsDigit(t[i]) && !(t[i] >= 'a' && t[i] <= 'f')) return false;
    return true;
}

bool CheckReal() {
    const std::string& t = Lex.TokenText;
    if (t.empty() || t.size() > 21) return false;
    int points = 0;
    for (char c : t) {
        if (c == '.') ++points;
        else if (!IsDigit(c)) return false;
    }
    // The point is optional, and it counts towards the 21 characters.
    return points <= 1;
}
