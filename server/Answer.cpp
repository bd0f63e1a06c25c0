/*
 * Builds answers as plain values: each factory starts from the struct's defaults and sets only
 * what its kind of answer needs, and each with...() step, like gzipped, returns a changed copy, so
 * steps chain while the answer they start from stays as it was.
 */
#include "server/Answer.h"

namespace standin {

Answer Answer::json(const Json& value, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = base::dumpJsonLossy(value);
    return answer;
}

Answer Answer::raw(int status, std::string contentType, std::string body)
{
    Answer answer;
    answer.status = status;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    return answer;
}

Answer Answer::html(int status, std::string body)
{
    return raw(status, "text/html; charset=utf-8", std::move(body));
}

Answer Answer::dropConnection()
{
    Answer answer;
    answer.kind = Kind::Drop;
    return answer;
}

Answer Answer::shortBody(std::string sent, std::size_t declaredLength)
{
    Answer answer;
    answer.kind = Kind::ShortBody;
    answer.body = std::move(sent);
    answer.declaredLength = declaredLength;
    return answer;
}

// The padding alone is `bytes` long, so the body comes out a little longer by the JSON around it.
Answer Answer::large(std::size_t bytes)
{
    Json value = {{"status", 0}, {"relleno", std::string(bytes, 'x')}};
    return json(value);
}

Answer Answer::withDelay(double seconds) const
{
    Answer copy = *this;
    copy.delaySeconds = seconds;
    return copy;
}

Answer Answer::withHeader(std::string name, std::string value) const
{
    Answer copy = *this;
    // A name given twice is kept twice, in call order.
    copy.headers.emplace_back(std::move(name), std::move(value));
    return copy;
}

Answer Answer::gzipped() const
{
    Answer copy = *this;
    copy.gzip = true;
    return copy;
}

} // namespace standin
