/*
 * Reads a post from a server entry field by field and later flattens it, with the application's
 * values from the configuration, into an ordered list of name and value pairs. The configuration
 * is consulted when the parameters are built, not when the entry is read, so a publication kept
 * from earlier goes out with the current values.
 */
#include "Managers/KLFacebookPublication.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"

using namespace VSMSafeAccess;

KLFacebookPublication KLFacebookPublication::initWithDictionary(const Json& entry)
{
    KLFacebookPublication publication;
    publication.imageName_ = vsm_stringForKey(entry, "imagen");
    publication.message_ = vsm_stringForKey(entry, "mensaje");
    publication.title_ = vsm_stringForKey(entry, "titulo");
    publication.concept_ = vsm_stringForKey(entry, "concepto");
    publication.description_ = vsm_stringForKey(entry, "descripcion");
    publication.type_ = vsm_intForKey(entry, "tipo");
    return publication;
}

std::optional<std::string> KLFacebookPublication::CDNFacebookImageName(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    const auto base = AppConfigManager::sharedManager().CDNBaseURL();
    if (!base)
        return std::nullopt;
    // No separator is added: base "a/" and name "b.png" give "a/b.png", but base "a" gives
    // "ab.png".
    return *base + *name;
}

KLFacebookPublication::Parameters KLFacebookPublication::getPublicationParamethers() const
{
    Parameters parameters;
    auto put = [&parameters](const char* name, const std::optional<std::string>& value) {
        // Only an unset value is skipped; a set but empty text still goes into the list.
        if (value)
            parameters.emplace_back(name, *value);
    };
    const AppConfigManager& config = AppConfigManager::sharedManager();
    put("app_id", config.facebook_app_id());
    put("link", config.facebook_app_link());
    put("name", title_);
    put("picture", CDNFacebookImageName(imageName_));
    put("caption", concept_);
    put("message", message_);
    put("description", description_);
    return parameters;
}
