/*
 * Splits a batch line into its command and the file that its output goes to, and splits text into
 * words. ParseBatchLine copies the command character by character, while TakeBatchWord lifts out
 * the name after a redirection and also feeds BatchWords.
 */
#include "outside/runbat/batch_line.h"

#include "platform/text.h"

BatchLine ParseBatchLine(std::string_view line) {
    BatchLine parsed;
    bool quoted = false;
    while (!line.empty()) {
        if (line.front() == '>' && !quoted) {
            const bool append = line.starts_with(">>");
            std::string_view rest = line.substr(append ? 2 : 1);
            // A > with no name after it stays in the command; of several redirections the last
            // wins.
            if (const auto name = TakeBatchWord(rest)) {
                parsed.output = {*name, append};
                line = rest;
                continue;
            }
        }
        quoted ^= line.front() == '"';
        parsed.command += line.front();
        line.remove_prefix(1);
    }
    parsed.command = std::string(Trimmed(parsed.command));
    return parsed;
}

std::optional<std::string> TakeBatchWord(std::string_view& text) {
    text = Trimmed(text);
    if (text.empty())
        return std::nullopt;
    std::string word;
    // Quotes join words but are dropped, so "A B"C gives A BC.
    for (bool quoted = false; !text.empty() && (quoted || !IsSpace(text.front())); text.remove_prefix(1)) {
        if (text.front() == '"')
            quoted = !quoted;
        else
            word += text.front();
    }
    return word;
}

std::vector<std::string> BatchWords(std::string_view text) {
    std::vector<std::string> words;
    while (const auto word = TakeBatchWord(text))
        words.push_back(*word);
    return words;
}
