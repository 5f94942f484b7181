# bash completion for demo: its options and their values, and after them the
# show's own command line (NOSOUND, WARP and a part code, a recipient's name).

_demo() {
    local cur prev words cword
    _init_completion || return

@BASH_OPTIONS@
@BASH_WORDS@

    case $prev in
@BASH_ARGUMENTS@
    esac

    # Options come first; after a word that is not one, the show's line begins.
    local i show_line=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --) show_line=1; ((i++)); break ;;
            --*) ;;
            *) [[ ${words[i-1]} == --* && " $options_with_values " == *" ${words[i-1]} "* ]] || { show_line=1; break; } ;;
        esac
    done
    if ((!show_line)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # The show reads its line in capitals; offer the words in the case being typed.
    local lower=0 w
    [[ $cur == *[a-z]* || ( -z $cur && ${prev} == *[a-z]* ) ]] && lower=1
    if [[ ${prev^^} == WARP ]]; then
        for w in "${parts[@]}"; do
            ((lower)) && w=${w,,}
            [[ ${w,,} == "${cur,,}"* ]] && COMPREPLY+=("$w")
        done
        return
    fi
    # NOSOUND, WARP or a name begins the show's line; after its first word
    # only a part code (after WARP) can follow.
    ((show_line && i < cword)) && return
    for w in NOSOUND WARP "${recipients[@]}"; do
        ((lower)) && w=${w,,}
        [[ ${w,,} == "${cur,,}"* ]] && COMPREPLY+=("$(printf '%q' "$w")")
    done
} &&
    complete -F _demo demo
