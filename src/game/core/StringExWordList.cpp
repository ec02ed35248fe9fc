// The words that players may not use in names and chat. They match inside longer words too, so one that hides in
// an everyday word ("grass", "cocktail", "grape") is listed only as part of something longer.
#include "game/core/StringEx.h"

#include "engine/core/Strings.h"

namespace {

// The compiler joins these rows into one string, so each row must end with its own "|": without it
// the last word of a row would fuse with the first of the next, and neither would match any more.
// Entries are compared as they stand with case-folded text, so they must be in lower case. An
// entry with a space matches only with exactly that space, which is why some phrases are listed
// both joined and apart, as "dickhead" and "dick head".
constexpr std::string_view kDirtyEntries =
    "analplug|analsex|anilingus|arsehole|arsewipe|assbag|assbang|assclown|assface|asshat|asshead|asshole|asskisser|"
    "asslicker|assmunch|assplay|asssucker|asswipe|autoerotic|b1tch|babybatter|ballbag|ballgag|ballsack|bangbros|"
    "bareback|bastard|bawdyhouse|bdsm|beastiality|bellend|bestiality|biatch|bimbo|bitch|bloodlust|blowjob|bollock|"
    "bondage|boner|boobies|boobs|bootycall|brothel|bugger|bukkake|bumboy|bumhole|buttcheek|butthead|butthole|"
    "buttmunch|buttplug|buttsex|buttwipe|callgirl|cameltoe|camgirl|camslut|chink|circlejerk|clitoris|clunge|"
    "cockbite|cockblock|cockface|cockhead|cockmunch|cockring|cocksucker|cocktease|cockwomble|coochie|coprophilia|"
    "cornhole|crackhead|craphead|creampie|cuckold|cumdump|cumming|cumrag|cumshot|cumstain|cunnilingus|cunt|cybersex|"
    "darkie|deepthroat|dickbag|dickface|dickhead|dickhole|dickless|dickpic|dickwad|dickweed|dickwipe|dildo|"
    "doggiestyle|doggystyle|dominatrix|douche|dumass|dumbass|ecchi|ejaculat|erection|erotica|eroticism|faggit|"
    "faggot|fagot|fannyflaps|fatass|fck|fcuk|felching|fellate|fellatio|femdom|fetish|fgt|fingerbang|fisting|"
    "fleshlight|footjob|foreskin|fornicat|foursome|frotting|fucc|fuck|fudgepacker|fuhrer|fuk|futanari|fvck|g-spot|"
    "gangbang|gangrape|genitals|genocide|gestapo|gloryhole|gooning|groping|handjob|hardon|hentai|hitler|holocaust|"
    "honkey|hooker|horniest|horny|humping|incest|jackass|jackoff|jailbait|jerkoff|jigaboo|jism|jiz|kike|kinkster|"
    "kkk|knobend|knobhead|kys|labia|ladyboy|lardass|libtard|lolicon|lynching|masterbat|masturbat|milf|molest|"
    "mongoloid|mothafuka|muffdiver|murderer|necrophil|neonazi|nigga|nigger|niglet|nipple|nudes|nudity|numbnuts|"
    "nutsack|nympho|orgasm|orgies|orgy|p0rn|paedo|peckerhead|pedophil|peepshow|penis|phuck|phuk|pisshead|pissing|"
    "pissoff|poofter|poontang|porn|prostitut|pubes|punani|pussies|pussy|queef|raghead|rapists|rectum|retard|rimjob|"
    "s&m|sadism|sadist|schlong|scrotum|scumbag|sexbot|sexcam|sexchat|sexdoll|sexslave|sextape|sexting|sextoy|sexual|"
    "sexy|sh1t|shagging|shemale|shit|shyte|skank|slut|smartass|smegma|smut|sodomi|sodomy|sperm|strapon|stripper|"
    "striptease|swastika|terrorist|testicle|threesome|titjob|titties|titty|topless|tosser|towelhead|tranny|twat|"
    "upskirt|vagina|viagra|vibrator|voyeur|vulva|wanker|wanking|wetback|whore|wtf|xxx|zoophil|🖕|"
    "anal beads|anal sex|ass hole|ass kisser|ass licker|ass wipe|ball gag|ball sack|barely legal|beat off|big cock|"
    "big dick|big tits|blow job|blow me|blue balls|booty call|burn in hell|butt hole|butt plug|butt sex|call girl|"
    "cam girl|camel toe|child abuse|circle jerk|cock ring|cock sucker|cum on me|cum shot|cut your throat|"
    "cut yourself|cyber sex|date rape|deep throat|dick head|dick pic|die in a fire|dirty jew|doggy style|"
    "drink bleach|drop dead|dry hump|dumb ass|eat a dick|eat my ass|escort service|ethnic cleansing|f off you|"
    "f u c k|fat ass|foot job|gang bang|gang rape|gas the jews|glory hole|go die|go to hell|god damn|golden shower|"
    "group sex|hand job|hang yourself|hard core sex|have sex|hope you die|i will kill you|jack off|jerk off|"
    "kill all jews|kill your family|kill yourself|kiss my ass|ku klux|lap dance|lick me|lick my balls|mass murder|"
    "mass shooting|master race|muff diver|my cock|my dick|naked girls|naked pics|neck yourself|neo nazi|nude pics|"
    "nut sack|oral sex|phone sex|piece of crap|piss off|porch monkey|rape her|rape you|rim job|rot in hell|"
    "school shooting|screw you|sex cam|sex chat|sex doll|sex slave|sex tape|sex toy|shoot yourself|show your tits|"
    "sieg heil|sit on my face|slit your wrists|smart ass|stab you|strap on|strip club|suck it|suck my|sugar daddy|"
    "suicide bomb|third reich|up yours|wet dream|white power|white trash|your cock|your dick|your tits|";

}

// The search stops at the first entry that matches, so the order of the list affects only the time
// taken, not the answer. Stems such as "prostitut" catch their various endings only when the
// caller asks for containment; in the whole-text check a stem equals nothing but itself.
bool StringEx::CheckDirtyWord(std::string_view msg, bool isCheckContain) {
    // Split once, on the first call, and kept for the rest of the run, so a change to the entries
    // needs a rebuild.
    static const std::vector<std::string> dirtyArr = Strings::Words(kDirtyEntries, "|");
    // Only the outer blanks go; those between words stay, because the phrases in the list depend
    // on them. " Drop Dead " becomes "drop dead", which equals an entry even in the whole-text
    // check.
    const std::string text = Strings::FoldCase(Strings::Trim(msg));
    return std::ranges::any_of(dirtyArr, [&](const std::string& entry) {
        // "drop dead now" is caught only with isCheckContain, since as a whole it equals no entry.
        // An empty entry would equal a blank message, so the list must not yield one.
        return isCheckContain ? Strings::Contains(text, entry) : text == entry;
    });
}
