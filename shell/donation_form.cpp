/*
 * Builds a donation request (URL, form-encoded body and headers) and turns it into a local HTML
 * page. The page holds a form that posts the body's fields as hidden inputs behind a Donate
 * button. The page is written to the user data folder and handed to the desktop to open. The body
 * is split and decoded again by BodyFields and FormUrlDecode, so FormUrlEncode and the decoder
 * must agree on '+' and percent escapes.
 */
#include "shell/donation_form.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "model/globals.h"
#include "platform/text_file.h"
#include "shell/product_settings.h"
#include "shell/shell_helpers.h"

namespace {

// The match is case-sensitive and must start at the beginning of the line.
constexpr std::string_view ContentTypeHeader = "Content-Type: ";

// Letters, digits and these marks pass through unchanged. A space becomes '+' and every other byte
// becomes a percent escape.
bool StaysAsIs(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("@!$'()*-._").find(static_cast<char>(c)) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' is decoded only when two hex digits follow it, and is kept as is otherwise: "a%2Bb" gives
// "a+b", and "50%" stays "50%".
std::string FormUrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The body splits on '&' and each field on its first '='. "a=1&b" gives (a,1) and (b,""), and "&&"
// gives empty pairs.
std::vector<std::pair<std::string, std::string>> BodyFields(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view field = body.substr(0, end);
        const std::size_t equals = std::min(field.find('='), field.size());
        fields.emplace_back(FormUrlDecode(field.substr(0, equals)),
                            FormUrlDecode(field.substr(std::min(equals + 1, field.size()))));
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

// The value of the Content-Type line among the header lines.
std::string ContentType(std::string_view headers) {
    while (!headers.empty()) {
        // The last line is read even without a trailing CRLF.
        const std::size_t end = std::min(headers.find("\r\n"), headers.size());
        const std::string_view line = headers.substr(0, end);
        if (line.starts_with(ContentTypeHeader)) return std::string(line.substr(ContentTypeHeader.size()));
        headers.remove_prefix(std::min(end + 2, headers.size()));
    }
    return {};
}

// Values end up inside double-quoted attributes, so quotes are escaped along with &, < and >.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string FormUrlEncode(const std::string& text) {
    std::string encoded;
    for (unsigned char c : text) {
        if (StaysAsIs(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            char hex[4];
            // The byte is unsigned, so 0xC3 gives "%c3". The three characters plus the terminator
            // fill hex exactly.
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            encoded += hex;
        }
    }
    return encoded;
}

DonationRequest MakeDonationRequest(const std::string& atitle) {
    // The title is encoded, so an '&' or '=' in it cannot split off a field of its own.
    return {.url = DonationUrl,
            .body = "cmd=_s-xclick&hosted_button_id=" + std::string(DonationButtonId) +
                    "&item_name=" + FormUrlEncode(atitle),
            .headers = "Content-Type: application/x-www-form-urlencoded\r\n"};
}

std::string DonationPage(const DonationRequest& request) {
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>Donation</title></head>\n<body>\n"
        "<form method=\"post\" action=\"" +
        HtmlEscape(request.url) + "\" enctype=\"" + HtmlEscape(ContentType(request.headers)) +
        "\" accept-charset=\"utf-8\">\n";
    // Decoded fields are escaped again as hidden inputs, and the browser re-encodes them when the
    // form is submitted with the enctype taken from the headers.
    for (const auto& [name, value] : BodyFields(request.body))
        page +=
            "<input type=\"hidden\" name=\"" + HtmlEscape(name) + "\" value=\"" + HtmlEscape(value) + "\">\n";
    page +=
        "<p>Thank you for supporting the further development and maintenance of this program.</p>\n"
        "<p><button type=\"submit\">Donate</button></p>\n</form>\n</body>\n</html>\n";
    return page;
}

bool PostDonationForm(const std::string& atitle) {
    const std::string path = UserDataFolder + "donation.html";
    const std::string page = DonationPage(MakeDonationRequest(atitle));
    // Only EFileError is caught, and it counts as a failed write.
    const auto written = [&] {
        try {
            platform::WriteFileBytes(path, page);
            return true;
        } catch (const platform::EFileError&) {
            return false;
        }
    };
    // With an empty folder the write is never tried; either failure reports the URL as not opened.
    if (UserDataFolder.empty() || !written()) {
        ReportNotOpened(DonationUrl);
        return false;
    }
    return OpenDocument(path);
}
