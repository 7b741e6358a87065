# The stored layout of every course record class, written down from the record documentation
# independently of the C++ field tables: fields in file order after the 32-bit version word,
# with their type ('i' 32-bit integer, 's' archive string, 'a' integer array) and the stored
# version from which each is read (0: every version).
#
# Per class:
#   version   the version word written
#   fields    [(member, type, from_version)]
#   initial   members whose initial value is not 0 / empty
#   reset     members whose value after Reset differs from the initial one
#   versions  older stored versions that a reader must accept (besides the current one)
#   hidden    members that are never stored: {member: value given before storing}


def plain(*fields):
    """Fields of a version-1 class that reads every field from every version."""
    out = []
    for f in fields:
        kind = 'i' if f.startswith('m_i') else 's'
        out.append((f, kind, 0))
    return out


CLASSES = {}


def record(name, fields, version=1, initial=None, reset=None, versions=(), hidden=None):
    CLASSES[name] = dict(version=version, fields=fields, initial=initial or {}, reset=reset or {},
                         versions=list(versions), hidden=hidden or {})


# Global course-structure records.
record('CDATAGCourse', plain('m_iID', 'm_strName', 'm_iNumber', 'm_strText', 'm_strText2', 'm_strText3',
                             'm_strText4'))
record('CDATAGCourseItems', [
    ('m_iID', 'i', 0), ('m_iItemType', 'i', 0), ('m_strName', 's', 0), ('m_iOrder', 'i', 0),
    ('m_iValue', 'i', 0), ('m_strTitle', 's', 0), ('m_iItemVersion', 'i', 2), ('m_iLevelType', 'i', 2),
    ('m_arrTracks', 'a', 2), ('m_arrValues', 'a', 2), ('m_strGoals', 's', 3), ('m_iLevel', 'i', 4),
    ('m_iReserved', 'i', 4)],
    version=4, initial={'m_iItemVersion': 1, 'm_iLevelType': 2}, versions=(1, 2, 3))
record('CDATAGAllChaptersActivities', plain('m_iID', 'm_iImplementationID', 'm_iActivityType', 'm_strName',
                                            'm_strTitle', 'm_strText', 'm_iOrder', 'm_iValue'))
record('CDATAGActivitiesManager', plain('m_iID', 'm_strText', 'm_strText2', 'm_strText3', 'm_strText4',
                                        'm_strText5', 'm_iValue', 'm_iValue2', 'm_iValue3'))
record('CDATAGActivitiesImplementation', plain('m_iID', 'm_strName', 'm_strText', 'm_strText2'))
record('CDATAGActivityCategory', plain('m_iID', 'm_strName', 'm_strText', 'm_strText2', 'm_strText3'))
record('CDATAGTalents', plain('m_iID', 'm_strText'))
record('CDATAGLessonType', plain('m_iID', 'm_strName', 'm_strText', 'm_iOrder'))
record('CDATAGLessonCategory', plain('m_iID', 'm_strName', 'm_strText', 'm_iOrder'))
record('CDATAGLessonSubCategory', plain('m_iID', 'm_iCategoryID', 'm_strName', 'm_strText', 'm_iOrder'))
record('CDATAGGlobalSounds', plain('m_iID', 'm_strText', 'm_strSoundName'))
record('CDATAGGenericNotes', plain('m_iID', 'm_strText', 'm_strText2'))

# Global reference records.
for cls in ('CDATAGCulturalNotes', 'CDATAGCrossword', 'CDATAGLearningTips'):
    record(cls, plain('m_iID', 'm_strChapter', 'm_strText', 'm_strText2'))
record('CDATAGCulturalMovies', plain('m_iID', 'm_strText', 'm_strText2'))
record('CDATAGCulturalMovieNotes', plain('m_iID', 'm_iValue', 'm_strText', 'm_strText2', 'm_iTime', 'm_iTime2',
                                         'm_iTime3', 'm_iTime4'))
record('CDATAGForeignAlphabet', plain('m_iID', 'm_strText'))
record('CDATAGNativeAlphabet', plain('m_iID', 'm_strText'))
record('CDATAGDictionary', plain('m_iID', 'm_strText', 'm_strText2', 'm_strText3', 'm_strText4',
                                 'm_strSoundName') + [('m_strText5', 's', 2), ('m_strText6', 's', 3),
                                                      ('m_strText7', 's', 3)],
       version=3, versions=(1, 2))
record('CDATAGDictionaryTopics', plain('m_iID', 'm_strName', 'm_strText'))
record('CDATAGDictionaryManager', plain('m_iID', 'm_iWordID', 'm_iTopicID', 'm_iOrder'))
record('CDATAGGrammar', plain('m_iID', 'm_iValue', 'm_strChapter', 'm_strText', 'm_strText2', 'm_strText3',
                              'm_strText4', 'm_iValue2'))
record('CDATAGGrammarCategories', plain('m_iID', 'm_strName'))
record('CDATAGAudioResource', plain('m_iID', 'm_strText', 'm_strText2', 'm_strText3', 'm_strText4', 'm_iOrder'))
record('CDATAGOnlineResourceCategory', plain('m_iID', 'm_strName', 'm_strText', 'm_iOrder'))
record('CDATAGOnlineResource', plain('m_iID', 'm_iCategoryID', 'm_strName', 'm_strText', 'm_strText2',
                                     'm_iOrder'))
record('CDATAGTense', plain('m_iID', 'm_strName', 'm_strText', 'm_strText2'))
record('CDATAGPerson', plain('m_iID', 'm_strText', 'm_strText2', 'm_strText3', 'm_iValue'),
       initial={'m_iValue': 1})
record('CDATAGVerb', plain('m_iID', 'm_strInfinitive', 'm_strText', 'm_strText2', 'm_strText3', 'm_strText4',
                           'm_iConjugation', 'm_strText5', 'm_iValue', 'm_iValue2'),
       initial={'m_iConjugation': 1})

# Chapter records.
record('CDATACIntroduction', plain('m_iID', 'm_strText', 'm_iValue', 'm_strText2', 'm_strText3', 'm_strText4',
                                   'm_strSoundName') + [('m_iScoreRef', 'i', 2)],
       version=2, versions=(1,))
record('CDATACActivitiesManager', plain('m_iID', 'm_iImplementationID', 'm_iActivityType', 'm_strName',
                                        'm_strText', 'm_iOrder', 'm_iValue'))
record('CDATACDialogManager', plain('m_iID', 'm_iSortKey1', 'm_iSortKey2', 'm_iSortKey3', 'm_iValue',
                                    'm_iValue2', 'm_strSoundName', 'm_strPictureName', 'm_strText',
                                    'm_strText2', 'm_iValue3', 'm_iValue4'))
record('CDATACVocabWordByWord', plain('m_iID', 'm_iValue', 'm_strText', 'm_strText2', 'm_strText3',
                                      'm_strSoundName', 'm_strSoundName2'))
record('CDATACQuestions', plain('m_iID', 'm_iValue', 'm_strSoundName', 'm_strText', 'm_strText2', 'm_strText3',
                                'm_strSoundName2'))
record('CDATACMatchItExersizes', plain('m_iID', 'm_iValue', 'm_strSoundName', 'm_strText', 'm_strText2',
                                       'm_strPictureName', 'm_strText3', 'm_iValue2', 'm_strText4', 'm_strText5',
                                       'm_iValue3', 'm_strSoundName2', 'm_strText6', 'm_strText7',
                                       'm_strPictureName2', 'm_strText8', 'm_strText9', 'm_strText10'))
record('CDATACGrammarManager', plain('m_iID', 'm_iActivityID', 'm_iGrammarID'))
record('CDATACHearInContext', plain('m_iID', 'm_iValue', 'm_iValue2'))
record('CDATACHeadings', plain('m_iID', 'm_strName', 'm_iOrder', 'm_strText'))
record('CDATACStoryAndActionCharacters', plain('m_iID', 'm_strName', 'm_iValue', 'm_strPictureName'),
       hidden={'m_iValue2': 4711})
record('CDATACVocabulary', plain('m_iID', 'm_iValue', 'm_iHeadingID', 'm_iOrder', 'm_strArticle', 'm_strWord',
                                 'm_strText', 'm_strText2', 'm_strText3', 'm_iValue2', 'm_strSoundName',
                                 'm_strPictureName', 'm_iFlags', 'm_strText4', 'm_iValue3', 'm_iValue4')
       + [('m_iValue5', 'i', 2)],
       version=2, versions=(1,))
record('CDATACStoryAndAction', plain('m_iID', 'm_iActivityID', 'm_strText', 'm_strWord', 'm_strSoundID',
                                     'm_strPictureID', 'm_iSoundFrame', 'm_iPictureFrame', 'm_iValue', 'm_iOrder'))
record('CDATACWordByWord', plain('m_iID', 'm_iValue', 'm_strText', 'm_strText2', 'm_strText3'))
record('CDATACHowDoYouSay', plain('m_iID', 'm_strText', 'm_strText2', 'm_strPictureName', 'm_strSoundName',
                                  'm_strText3', 'm_strText5', 'm_strSoundName2'),
       hidden={'m_strText4': 'never stored'})
record('CDATACFeedBack', plain('m_iID', 'm_strText', 'm_strText2'))
record('CDATACBlanks', plain('m_iID', 'm_iValue', 'm_iValue2', 'm_strText', 'm_iValue3'))
record('CDATACReadingActivities', plain('m_iID', 'm_iOrder', 'm_strText', 'm_strText2'))
record('CDATACGrammarAction', plain('m_iID', 'm_iValue', 'm_iValue2', 'm_strText', 'm_iFlag', 'm_iFlag2',
                                    'm_strText2', 'm_iFlag3', 'm_iFlag4', 'm_strName', 'm_strText3', 'm_iFlag5',
                                    'm_strText4', 'm_iFlag6', 'm_strText5', 'm_strText6', 'm_iFlag7'))
record('CDATACDragAndMatch', plain('m_iID', 'm_iActivityID', 'm_strSoundName', 'm_strText'))
record('CDATACStaticPrompts', plain('m_iID', 'm_iDragAndMatchID', 'm_strText', 'm_strSoundName',
                                    'm_strPictureName', 'm_strText2'))
record('CDATACDraggablePrompts', plain('m_iID', 'm_iDragAndMatchID', 'm_strText', 'm_strPictureName',
                                       'm_strText2'))
record('CDATACDragManager', plain('m_iID', 'm_iStaticPromptID', 'm_iDraggablePromptID', 'm_strText',
                                  'm_strSoundName'))

# User records. The version word of preferences and track records is their m_iVersion.
record('CDATAUsrProgress', plain('m_strChapter', 'm_iExerciseType', 'm_iActivityID', 'm_strDateTime', 'm_iItem',
                                 'm_iScore', 'm_iKeyExtra') + [('m_iValueExtra', 'i', 3)],
       version=3, initial={'m_iValueExtra': 5}, versions=(1, 2))
record('CDATAUsrStatistics', plain('m_strSessionText', 'm_iSessionValue', 'm_iValue1', 'm_iValue2', 'm_iValue3',
                                   'm_strDate', 'm_strComment'),
       version=2, versions=(1,))
record('CDATAUsrPreferences', [
    ('m_iSetting', 'i', 0), ('m_iSensitivity', 'i', 0), ('m_iOption2', 'i', 0), ('m_iOption4', 'i', 0),
    ('m_iAudioMessages', 'i', 0), ('m_strUserText', 's', 0), ('m_iOption3', 'i', 0), ('m_strTrackName', 's', 2),
    ('m_iOption5', 'i', 0), ('m_iAcceptanceLevel', 'i', 3), ('m_rcWindow.left', 'i', 4),
    ('m_rcWindow.top', 'i', 4), ('m_rcWindow.right', 'i', 4), ('m_rcWindow.bottom', 'i', 4),
    ('m_strCurrentChapter', 's', 4)],
    version=4, initial={'m_iSetting': 5, 'm_iOption3': -1, 'm_iOption4': 0, 'm_iAudioMessages': 1,
                        'm_strUserText': 'Test'},
    reset={'m_iOption4': 1, 'm_strUserText': ''}, versions=(1, 2, 3))
record('CDATAUsrTrack', plain('m_iKind', 'm_iKey', 'm_iFlags', 'm_strLastTime', 'm_strFirstTime'),
       version=2, versions=(1,))

# Simulation records, in archive order.
record('CDATACSimAOACT', plain('m_iID', 'm_iValue1', 'm_iValue2', 'm_iValue3', 'm_iValue4', 'm_iValue5',
                               'm_iValue6'))
record('CDATACSimAOSRC', plain('m_iID', 'm_iValue1', 'm_iValue2', 'm_iValue3', 'm_iValue4', 'm_iValue5',
                               'm_strText'))
record('CDATACSimSTATE', plain('m_iID', 'm_iValue2', 'm_iSTATE_ID', 'm_iValue6', 'm_iMaxLoops', 'm_iValue10',
                               'm_iValue12', 'm_iStateType', 'm_iNextState', 'm_iValue18', 'm_iValue20',
                               'm_strText1', 'm_iValue21', 'm_iValue1', 'm_iValue3', 'm_iValue5', 'm_iValue7',
                               'm_iValue9', 'm_iValue11', 'm_iValue13', 'm_iValue15', 'm_iValue17', 'm_iValue19',
                               'm_strText2', 'm_strText3', 'm_iValue22'))
record('CDATACSimTRANS', plain('m_iID', 'm_iValue1', 'm_iOwnerStateID', 'm_strText',
                               *[f'm_i{kind}{n}' for n in range(1, 11) for kind in ('Key', 'Target')]))
record('CDATACSimUTTER', plain('m_iID', 'm_iValue2', 'm_iValue4', 'm_iValue6', 'm_iValue8', 'm_iValue10',
                               'm_iValue11', 'm_iValue12', 'm_strText1', 'm_iValue13', 'm_strText2', 'm_strText4',
                               'm_strText6', 'm_strText8', 'm_strText10', 'm_strText12', 'm_iValue1', 'm_iValue3',
                               'm_iValue5', 'm_iValue7', 'm_iValue9', 'm_strText3', 'm_strText5', 'm_strText7',
                               'm_strText9', 'm_strText11'))

# Phrase, information and Tuvora records.
record('CDATAInfo', plain('m_iID', 'm_strText', 'm_strText2', 'm_iValue'))
record('CDATAPhrase', plain('m_iID', 'm_strText', 'm_strText2', 'm_strText3', 'm_strText4', 'm_strText5',
                            'm_strText6'))
record('CDATAPhrasePart', plain('m_iID', 'm_iValue', 'm_iValue2', 'm_iValue3', 'm_strText'))
record('CDATATuvora', [('m_iID', 'i', 1), ('m_strName', 's', 0), ('m_strText', 's', 0), ('m_iValue', 'i', 0),
                       ('m_iValue2', 'i', 0), ('m_iValue3', 'i', 0), ('m_strSortText', 's', 1),
                       ('m_strSortText2', 's', 1)],
       versions=(0,))
